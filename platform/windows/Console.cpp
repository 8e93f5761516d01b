// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/windows/Console.h"

#include "base/Wtf8.h"
#include "platform/windows/WindowsPaths.h"

#include <windows.h>

namespace ebo {
namespace {

// Code pages where WideCharToMultiByte takes no default character.
bool IsUnicodeCodePage(unsigned codePage) { return codePage == CP_UTF8 || codePage == CP_UTF7; }

}  // namespace

unsigned OutputCodePage()
{
    // Both the code page and the console check are computed once on first use and cached, so later
    // code page changes go unseen.
    static const unsigned codePage = [] {
        const UINT console = ::GetConsoleOutputCP();
        // GetConsoleOutputCP gives 0 when there is no console; the ANSI code page stands in.
        return console != 0 ? console : ::GetACP();
    }();
    return codePage;
}

bool StandardErrorIsConsole()
{
    static const bool console = [] {
        DWORD mode = 0;
        // GetConsoleMode succeeds only for a console handle, not for a file or pipe.
        return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
    }();
    return console;
}

bool OutputCanShow(char32_t character)
{
    // A console, or a UTF-8 or UTF-7 code page, can show every character, so no conversion is
    // tried.
    if (StandardErrorIsConsole() || IsUnicodeCodePage(OutputCodePage()))
        return true;
    std::u16string units;
    AppendUtf16(character, &units);
    // A character above U+FFFF becomes two UTF-16 units, and both are converted together.
    const std::wstring wide(units.begin(), units.end());
    char bytes[8];
    BOOL defaulted = FALSE;
    // WC_NO_BEST_FIT_CHARS keeps a lookalike substitute from passing as the character itself, and
    // defaulted reports a missing one.
    return ::WideCharToMultiByte(OutputCodePage(), WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                 bytes, static_cast<int>(sizeof bytes), nullptr, &defaulted) > 0 &&
        !defaulted;
}

std::string InOutputCodePage(const std::string& text)
{
    const unsigned codePage = OutputCodePage();
    const std::wstring wide = WideFromWtf8(text).value_or(std::wstring());
    // Text that is empty, or that fails to decode as WTF-8, is returned unchanged, as is any text
    // when the output is already UTF-8.
    if (wide.empty() || codePage == CP_UTF8)
        return text;
    const bool unicode = IsUnicodeCodePage(codePage);
    // UTF-7 accepts neither flags nor a default character, hence 0 here and nullptr below.
    const DWORD flags = unicode ? 0 : WC_NO_BEST_FIT_CHARS;
    const int size = static_cast<int>(wide.size());
    // The first call only measures the output, and the second fills it, with "?" for what the code
    // page lacks.
    const int length = ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return text;
    std::string converted(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(codePage, flags, wide.data(), size, converted.data(), length, unicode ? nullptr : "?",
                          nullptr);
    return converted;
}

}  // namespace ebo
