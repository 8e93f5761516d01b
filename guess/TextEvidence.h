// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Whether the bytes that one key unlocks are text, and how much better a
// text model explains them than bytes drawn at random. The bytes are first
// decoded, as UTF-8, Windows-1252, Shift_JIS, EUC-JP, ISO-2022-JP and
// UTF-16 in either byte order: a wrong shift breaks the sequences of every
// multibyte encoding and turns spaces and line ends into control bytes,
// which text all but never holds. What is decoded is then scored character
// by character, by its class (letter, digit, kana, kanji ...) and, within a
// class, by how often each one comes, under models of English and other
// Latin prose, of tabular data (CSV), of Japanese, and of text in any
// script, whichever explains it best.

#include "guess/DataKind.h"

#include "base/Shift.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace ebo {

struct TextEvidence {
    DataKind kind = DataKind::Unknown;
    // In nats over the whole sample; -infinity when the bytes are no text.
    double score = -std::numeric_limits<double>::infinity();
    // Whether the text holds words, without which no key is told by it,
    // though it still outscores the keys that explain the bytes worse.
    bool hasWords = false;

    bool IsText() const { return score > -std::numeric_limits<double>::infinity(); }
};

class TextScorer {
public:
    TextScorer(const std::uint8_t* sample, std::size_t size);

    // Cheap, from the histograms: whether the key's bytes could be text at all.
    bool MayBeText(KeyByte key) const;

    TextEvidence Score(KeyByte key) const;

private:
    void CountRepeats();
    bool EightBitMayBeText(KeyByte key) const;
    bool Utf16MayBeText(KeyByte key, bool bigEndian) const;

    const std::uint8_t* sample_;
    std::size_t size_;
    std::array<std::uint32_t, 256> counts_ {};
    std::array<std::uint32_t, 256> evenCounts_ {};  // at even offsets
    std::array<std::uint32_t, 256> oddCounts_ {};
    std::array<std::uint32_t, 256> repeatCounts_ {};  // of each byte the same as the one before
    // Whether the bytes repeat themselves as an image's rows do, which no
    // text does; the same two bytes at a time. Found when first asked.
    bool BytesRepeat() const;
    bool UnitsRepeat() const;
    bool OddBytesRepeat() const;
    mutable std::optional<bool> bytesRepeat_, unitsRepeat_, oddBytesRepeat_;
};

}  // namespace ebo
