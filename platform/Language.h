// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What ebo-cli writes to people, and ebo's --help, in the user's language:
// English wherever the locale's character set cannot show Japanese;
// elsewhere as gettext chooses, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG,
// Japanese from the catalog the program brings (on Windows, for now,
// English). The texts are written in English and marked for the catalog
// with _() where they are used, N_() where they are only named. One
// implementation for each platform, in platform/posix and platform/windows.

#include <cstddef>
#include <string>
#include <string_view>

namespace ebo {

// Takes the locale from the environment and binds the program's catalog,
// found from where the executable runs.
void UseTheUsersLanguage();

// The text in the user's language.
const char* _(const char* english);

// Marks a text for the catalog where it is named, not yet shown.
constexpr const char* N_(const char* english) { return english; }

// The system's reason for an errno, in the language of the lines around
// it: the locale's own when the catalog speaks it, else English, so that a
// line never mixes two languages.
std::string SystemReason(int error);

// The character that starts at text[at] in the encoding names are kept in:
// the locale's on POSIX, UTF-8 on Windows (WTF-8: a lone surrogate is a
// character, to be escaped). Its length in bytes, or 0 when the bytes
// there are no character.
std::size_t NameCharacterAt(std::string_view text, std::size_t at, char32_t* character);

// Whether a character of a name can be shown as it is.
bool IsPrintableCharacter(char32_t character);

// Whether a backslash in a path separates its folders, as on Windows,
// rather than being part of a name.
bool BackslashSeparatesFolders();

}  // namespace ebo
