// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Finds the forgotten key of a locked file. A one-byte shift hides nothing
// from statistics, since ebo is not encryption: under the right key the
// bytes are a real file, under the 255 others noise. A key is told only on
// positive evidence, and only when no other key has any that comes near:
// a format's header checked field by field (see Signatures.h), or text that
// a text model explains far better than any other key's bytes (see
// TextEvidence.h). Where there is none (random data, compressed streams
// without a header, formats it does not know, too few bytes), or where two
// keys have some, the key cannot be told: that is an honest answer, and a
// wrong key never is.

#include "guess/DataKind.h"

#include "base/Shift.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ebo {

struct KeyCandidate {
    KeyByte key = 0;  // the key the file was locked with: unlock with it
    DataKind kind = DataKind::Unknown;
    double confidence = 0;  // 0 to 1; above one half only when the key is told
};

struct KeyGuess {
    bool told = false;  // whether the best candidate is the key
    std::vector<KeyCandidate> candidates;  // the keys with any evidence, the best first; at most three
};

// How much of a file's start the guess looks at.
inline constexpr std::size_t GuessSampleSize = 64 * 1024;

// Ranks the keys for the start of a locked file. fileSize: the whole
// file's, which headers are checked against; 0 when unknown (a pipe).
KeyGuess GuessKey(const std::uint8_t* locked, std::size_t size, std::uint64_t fileSize);

// Before an unlock with a key given: what to say when another key is told
// and the typed one is not. For most unlocks, whose result is a known
// format or plainly text, only the typed key and its neighbours are looked at.
struct KeyCheck {
    // Another key is told: the typed one gives what that one does not.
    std::optional<KeyCandidate> better;
    // The file is told as readable with key 0: it seems not locked at all.
    bool readableAsItIs = false;
    DataKind readableKind = DataKind::Unknown;
};
KeyCheck CheckKey(const std::uint8_t* locked, std::size_t size, std::uint64_t fileSize, KeyByte key);

}  // namespace ebo
