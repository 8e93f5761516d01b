// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "common/ControlCharacters.h"

#include <cstdio>

namespace ebo {
namespace {

// Characters that show nothing themselves but change the text around them:
// zero-width ones, line and paragraph separators, and the marks that turn
// the direction of the text, which can make a name look like another.
bool IsInvisibleFormat(char32_t character)
{
    return (character >= 0x200b && character <= 0x200f) || (character >= 0x2028 && character <= 0x202e) ||
        (character >= 0x2060 && character <= 0x2069) || character == 0xfeff;
}

}  // namespace

std::string EscapedControl(char32_t character)
{
    switch (character) {
    case U'\n':
        return "\\n";
    case U'\t':
        return "\\t";
    case U'\r':
        return "\\r";
    default:
        break;
    }
    char escaped[16] = {};
    if (character < 0x20 || character == 0x7f)
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(character));
    else if ((character >= 0x80 && character < 0xa0) || IsInvisibleFormat(character))
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(character));
    return escaped;
}

}  // namespace ebo
