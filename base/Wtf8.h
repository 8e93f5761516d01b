// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Windows names are UTF-16 and need not be well formed: a name may hold a
// lone surrogate. Inside the program a name is WTF-8, which is UTF-8 that
// also writes a lone surrogate in UTF-8's three-byte form, so that every
// name the system gives comes back to it unchanged.

#include <optional>
#include <string>
#include <string_view>

namespace ebo {

// Never fails: a lone surrogate keeps its own three bytes.
std::string Wtf8FromUtf16(std::u16string_view units);

// None for bytes that are not WTF-8: ill-formed UTF-8 (overlong, beyond
// U+10FFFF, cut short, a stray continuation byte), or a surrogate pair
// written as two surrogates, which WTF-8 writes as one character.
std::optional<std::u16string> Utf16FromWtf8(std::string_view bytes);

// Appends one code point in UTF-16: a pair of surrogates beyond the first plane.
void AppendUtf16(char32_t codePoint, std::u16string* units);

}  // namespace ebo
