// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/Language.h"

#include "base/JapaneseTexts.h"
#include "base/Utf8.h"
#include "base/Wtf8.h"

#include "platform/FileHandle.h"
#include "platform/windows/Console.h"

#include <cwctype>

#include <windows.h>

namespace ebo {

namespace {

bool speaksJapanese = false;

}  // namespace

// Japanese where the user's interface language is, and the text can show
// it: on a console, or in a code page that has it.
void UseTheUsersLanguage()
{
    speaksJapanese = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE && OutputCanShow(U'\u65E5');
}

const char* _(const char* english) { return speaksJapanese ? Japanese(english) : english; }

// error is a system error code (GetLastError()). In the language of the
// lines around it, where the system has it; without the full stop and
// line end the system puts after it, since a message goes on after it.
std::string SystemReason(int error)
{
    wchar_t* text = nullptr;
    const DWORD code = error == SystemError::ReservedName ? ERROR_INVALID_NAME : static_cast<DWORD>(error);
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const WORD language = speaksJapanese ? MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)
                                         : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    DWORD length = ::FormatMessageW(flags, nullptr, code, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        length = ::FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return "system error " + std::to_string(code);
    while (length > 0 &&
           (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L'.' ||
            text[length - 1] == L' ' || text[length - 1] == L'\u3002'))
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

// What the output cannot show is escaped as what cannot be printed.
// Beyond the first plane the C runtime cannot tell: such characters
// (emoji, rare kanji) are shown.
bool IsPrintableCharacter(char32_t character)
{
    if ((character >= 0xD800 && character < 0xE000) || !OutputCanShow(character))
        return false;
    return character >= 0x10000 || std::iswprint(static_cast<wint_t>(character));
}

bool BackslashSeparatesFolders() { return true; }

}  // namespace ebo
