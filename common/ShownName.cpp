// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "common/ShownName.h"

#include "common/ControlCharacters.h"
#include "platform/LegacyNames.h"

#include <cstdio>
#include <optional>

namespace ebo {
namespace {

bool IsUtf8(const std::string& name)
{
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = Utf8SequenceAt(name, i, &codePoint);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

}  // namespace

std::size_t Utf8SequenceAt(const std::string& text, std::size_t at, char32_t* codePoint)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and what lies beyond Unicode are not UTF-8.
    if (value < smallest || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    *codePoint = value;
    return length;
}

std::string ShownName(const std::string& name)
{
    const std::optional<std::string> shiftJis = IsUtf8(name) ? std::nullopt : Utf8FromShiftJis(name);
    const std::string& decoded = shiftJis ? *shiftJis : name;
    std::string shown;
    for (std::size_t i = 0; i < decoded.size();) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8SequenceAt(decoded, i, &codePoint);
        if (length == 0) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(decoded[i]));
            shown += escaped;
            ++i;
            continue;
        }
        const std::string escaped = EscapedControl(codePoint);
        shown += escaped.empty() ? decoded.substr(i, length) : escaped;
        i += length;
    }
    return shown;
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace ebo
