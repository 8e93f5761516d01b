// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "base/Utf8.h"

namespace ebo {

// Requires at < text.size(), since text[at] is read before any check.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t* codePoint, Surrogates surrogates)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte gives the length and the top bits of the value; smallest is the lowest
        // code point that needs that length.
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte (10xxxxxx) or one from F8 up can begin no sequence.
        return 0;
    }
    // A sequence cut short by the end of text is refused.
    if (at + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and what lies beyond Unicode are not UTF-8.
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // C0 80 gives value 0, below 0x80, and is refused as overlong; ED A0 80 (U+D800) passes only
    // with Surrogates::Allowed.
    if (value < smallest || (surrogate && surrogates == Surrogates::Refused) || value > 0x10FFFF)
        return 0;
    *codePoint = value;
    return length;
}

}  // namespace ebo
