// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "base/Wtf8.h"

#include "base/Utf8.h"

namespace ebo {
namespace {

bool IsLeadSurrogate(char32_t c) { return c >= 0xd800 && c <= 0xdbff; }
bool IsTrailSurrogate(char32_t c) { return c >= 0xdc00 && c <= 0xdfff; }

// A lone surrogate takes the three-byte branch, so U+D800 becomes ED A0 80 and keeps its value
// through Utf16FromWtf8.
void AppendUtf8(char32_t c, std::string* out)
{
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xc0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xe0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out->push_back(static_cast<char>(0xf0 | (c >> 18)));
        out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

}  // namespace

std::string Wtf8FromUtf16(std::u16string_view units)
{
    std::string out;
    // Each unit gives at least one byte, so this is a lower bound on the size.
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // Units are joined only as a lead followed by a trail: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600, written in four bytes.
        if (IsLeadSurrogate(c) && i + 1 < units.size() && IsTrailSurrogate(units[i + 1])) {
            c = 0x10000 + ((c - 0xd800) << 10) + (units[i + 1] - 0xdc00U);
            ++i;
        }
        AppendUtf8(c, &out);
    }
    return out;
}

std::optional<std::u16string> Utf16FromWtf8(std::string_view bytes)
{
    std::u16string units;
    units.reserve(bytes.size());
    bool afterLeadSurrogate = false;
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = Utf8SequenceAt(bytes, at, &c, Surrogates::Allowed);
        // A pair is one character in WTF-8, never two surrogates.
        if (length == 0 || (afterLeadSurrogate && IsTrailSurrogate(c)))
            return std::nullopt;
        at += length;
        // Only the character just read counts, so a lone lead followed by any other character is
        // accepted.
        afterLeadSurrogate = IsLeadSurrogate(c);
        AppendUtf16(c, &units);
    }
    return units;
}

void AppendUtf16(char32_t codePoint, std::u16string* units)
{
    // The reverse of the joining in Wtf8FromUtf16: 0x1F600 gives D83D DE00.
    if (codePoint >= 0x10000) {
        units->push_back(static_cast<char16_t>(0xd800 + ((codePoint - 0x10000) >> 10)));
        units->push_back(static_cast<char16_t>(0xdc00 + ((codePoint - 0x10000) & 0x3ff)));
    } else {
        units->push_back(static_cast<char16_t>(codePoint));
    }
}

}  // namespace ebo
