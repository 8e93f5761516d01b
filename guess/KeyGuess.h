// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Finds the forgotten key of a locked file. A one-byte shift hides nothing
// from statistics, since ebo is not encryption: under the right key the
// bytes look like a real file (a PNG, a PDF, English or Japanese text),
// under the 255 others like noise. The keys are ranked by byte models and
// the formats' own signatures; where no key stands clearly out (random
// data, compressed streams without a header, too few bytes) the key cannot
// be told.

#include "cipher/ShiftFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ebo {

// What the unlocked bytes look like. Each program words it in its own
// language.
enum class DataKind {
    Unknown,  // nothing known; see the guess's typeName
    EnglishText,
    JapaneseTextUtf8,
    JapaneseTextShiftJis,
    JapaneseTextEucJp,
    Png,
    Jpeg,
    Gif,
    Pdf,
    Zip,  // also JAR, ODF and other ZIP-based documents
    Gzip,
    Xz,
    Ogg,
    Elf,  // programs and libraries
    Font,
    Xml,  // also SVG
    Html,
};

struct KeyCandidate {
    KeyByte key = 0;  // the key the file was locked with: unlock with it
    DataKind kind = DataKind::Unknown;
    std::string mediaType;  // libmagic's name for an Unknown kind, such as "audio/mpeg"; may be empty
    double confidence = 0;  // 0 to 1: how far it stands out of the others
};

struct KeyGuess {
    bool told = false;  // whether the best candidate stands clearly out
    std::vector<KeyCandidate> candidates;  // the best first; at most three
};

// How much of a file's start the guess looks at.
inline constexpr std::size_t GuessSampleSize = 64 * 1024;

// The first GuessSampleSize bytes of an open regular file, read without
// moving its offset; none for a FIFO, a pipe or a terminal, whose bytes
// could not be read twice, or, with *error set, when it cannot be read.
std::optional<std::vector<std::uint8_t>> StartOfRegularFile(int input, int* error);

// Ranks the 256 keys for the start of a locked file.
KeyGuess GuessKey(const std::uint8_t* locked, std::size_t size);

// Before an unlock with a key given: another key to suggest when this one
// gives nothing recognisable while another clearly gives a known kind;
// none otherwise. When the key's result is recognised, as it is for most
// unlocks, only that key is looked at, and libmagic is not asked.
std::optional<KeyCandidate> BetterKey(const std::uint8_t* locked, std::size_t size, KeyByte key);

}  // namespace ebo
