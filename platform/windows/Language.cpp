// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/Language.h"

#include "base/Utf8.h"
#include "base/Wtf8.h"

#include <cwctype>

#include <windows.h>

namespace ebo {

// English until the Windows programs bring their catalog.
void UseTheUsersLanguage() { }

const char* _(const char* english) { return english; }

// error is a system error code (GetLastError()). In English, as the lines
// around it are, where the system has English; without the full stop and
// line end the system puts after it, since a message goes on after it.
std::string SystemReason(int error)
{
    wchar_t* text = nullptr;
    const auto code = static_cast<DWORD>(error);
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = ::FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                    reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        length = ::FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return "system error " + std::to_string(code);
    while (length > 0 &&
           (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L'.' ||
            text[length - 1] == L' '))
        --length;
    std::u16string units(length, u'\0');
    for (DWORD i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(text[i]);
    ::LocalFree(text);
    return Wtf8FromUtf16(units);
}

std::size_t NameCharacterAt(std::string_view text, std::size_t at, char32_t* character)
{
    return Utf8SequenceAt(text, at, character, Surrogates::Allowed);
}

// Beyond the first plane the C runtime cannot tell: such characters
// (emoji, rare kanji) are shown.
bool IsPrintableCharacter(char32_t character)
{
    if (character >= 0xD800 && character < 0xE000)
        return false;
    return character >= 0x10000 || std::iswprint(static_cast<wint_t>(character));
}

bool BackslashSeparatesFolders() { return true; }

}  // namespace ebo
