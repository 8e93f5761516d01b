// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "common/ControlCharacters.h"

#include <cstdio>

namespace ebo {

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
    char escaped[7] = {};
    if (character < 0x20 || character == 0x7f)
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(character));
    else if (character >= 0x80 && character < 0xa0)
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(character));
    return escaped;
}

}  // namespace ebo
