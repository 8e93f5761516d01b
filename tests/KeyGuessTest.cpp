// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The forgotten key found from a locked file's start, or not claimed where
// no key stands out.

#include "guess/KeyGuess.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace ebo {
namespace {

using test::Bytes;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Repeated(const std::string& text, std::size_t times)
{
    std::string whole;
    for (std::size_t i = 0; i < times; ++i)
        whole += text;
    return BytesOf(whole);
}

Bytes RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

Bytes Then(Bytes start, const Bytes& rest)
{
    start.insert(start.end(), rest.begin(), rest.end());
    return start;
}

// A small fixture of each kind, locked with several keys; the key it was
// locked with comes first, and the kind is seen.
TEST(GuessKey, FindsTheKeyOfEachKind)
{
    const std::string english =
        "It hides a file's contents from a casual look and nothing more: anyone can undo it by trying all "
        "256 keys, so it is not encryption. A replaced file is on the disk before it is replaced.\n";
    // 「施錠したファイルは元と同じ長さで、見出しはありません。」 in three encodings
    const std::string japaneseUtf8 = "\xe6\x96\xbd\xe9\x8c\xa0\xe3\x81\x97\xe3\x81\x9f\xe3\x83\x95\xe3\x82\xa1"
                                     "\xe3\x82\xa4\xe3\x83\xab\xe3\x81\xaf\xe5\x85\x83\xe3\x81\xa8\xe5\x90\x8c"
                                     "\xe3\x81\x98\xe9\x95\xb7\xe3\x81\x95\xe3\x81\xa7\xe3\x80\x81\xe8\xa6\x8b"
                                     "\xe5\x87\xba\xe3\x81\x97\xe3\x81\xaf\xe3\x81\x82\xe3\x82\x8a\xe3\x81\xbe"
                                     "\xe3\x81\x9b\xe3\x82\x93\xe3\x80\x82\n";
    const std::string japaneseShiftJis = "\x8e\x7b\x8f\xf9\x82\xb5\x82\xbd\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcd"
                                         "\x8c\xb3\x82\xc6\x93\xaf\x82\xb6\x92\xb7\x82\xb3\x82\xc5\x81\x41\x8c\xa9"
                                         "\x8f\x6f\x82\xb5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42"
                                         "\x0d\x0a";
    const std::string japaneseEucJp = "\xbb\xdc\xbe\xfb\xa4\xb7\xa4\xbf\xa5\xd5\xa5\xa1\xa5\xa4\xa5\xeb\xa4\xcf"
                                      "\xb8\xb5\xa4\xc8\xc6\xb1\xa4\xb8\xc4\xb9\xa4\xb5\xa4\xc7\xa1\xa2\xb8\xab"
                                      "\xbd\xd0\xa4\xb7\xa4\xcf\xa4\xa2\xa4\xea\xa4\xde\xa4\xbb\xa4\xf3\xa1\xa3\n";
    struct Case {
        const char* name;
        Bytes plain;
        DataKind kind;
    };
    const Case cases[] = {
        {"English text", Repeated(english, 8), DataKind::EnglishText},
        {"Japanese in UTF-8", Repeated(japaneseUtf8, 20), DataKind::JapaneseTextUtf8},
        {"Japanese in Shift_JIS", Repeated(japaneseShiftJis, 20), DataKind::JapaneseTextShiftJis},
        {"Japanese in EUC-JP", Repeated(japaneseEucJp, 20), DataKind::JapaneseTextEucJp},
        {"PNG", Then({0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}, RandomBytes(4000, 1)), DataKind::Png},
        {"PDF", Then(BytesOf("%PDF-1.5\n%\xe2\xe3\xcf\xd3\n"), RandomBytes(4000, 2)), DataKind::Pdf},
        {"ZIP", Then({'P', 'K', 3, 4, 20, 0, 0, 0}, RandomBytes(4000, 3)), DataKind::Zip},
        {"gzip", Then({0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2, 3}, RandomBytes(4000, 4)), DataKind::Gzip},
        {"a program", Then(Then({0x7f, 'E', 'L', 'F', 2, 1, 1, 0}, Bytes(2000, 0)), RandomBytes(2000, 5)),
         DataKind::Elf},
        {"JPEG", Then({0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0}, RandomBytes(4000, 12)), DataKind::Jpeg},
        {"Ogg", Then(BytesOf(std::string("OggS\0\2", 6)), RandomBytes(4000, 13)), DataKind::Ogg},
        {"a TrueType font", Then({0, 1, 0, 0, 0, 16, 1, 0}, RandomBytes(4000, 14)), DataKind::Font},
        {"SVG", Repeated("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\"><rect x=\"1\"/></svg>\n", 20),
         DataKind::Xml},
        {"binary data with many zeros", Then(Bytes(3000, 0), RandomBytes(3000, 6)), DataKind::Unknown},
    };
    for (const Case& c : cases) {
        for (const int key : {1, 59, 128, 255}) {
            SCOPED_TRACE(std::string(c.name) + ", key " + std::to_string(key));
            const Bytes locked = test::Shifted(c.plain, key);

            const KeyGuess guess = GuessKey(locked.data(), locked.size());

            ASSERT_TRUE(guess.told);
            ASSERT_EQ(guess.candidates.size(), 3u);
            EXPECT_EQ(guess.candidates[0].key, key);
            EXPECT_EQ(guess.candidates[0].kind, c.kind);
            EXPECT_GT(guess.candidates[0].confidence, 0.9);
            EXPECT_LT(guess.candidates[1].confidence, 0.1);
        }
    }
}

// Where nothing stands out, no key is claimed.
TEST(GuessKey, ClaimsNoKeyWhereNoneStandsOut)
{
    struct Case {
        const char* name;
        Bytes locked;
    };
    const Case cases[] = {
        {"random data", RandomBytes(60000, 7)},
        {"a little random data", RandomBytes(300, 8)},
        {"too few bytes", BytesOf("short text")},
        {"nothing", {}},
        // Two or three bytes of a signature are found by chance in one file
        // of a few thousand; they do not make a key by themselves.
        {"JPEG's three bytes, then noise", Then({0xff + 0, 0xd8, 0xff}, RandomBytes(5000, 9))},
        {"gzip's three bytes, then noise", Then({0x1f, 0x8b, 8, 0xee}, RandomBytes(5000, 10))},
        {"an MP3 tag's three bytes, then noise", Then(BytesOf("ID3"), RandomBytes(5000, 11))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyGuess guess = GuessKey(c.locked.data(), c.locked.size());
        EXPECT_FALSE(guess.told);
    }
}

// Random files by the hundred: a key claimed at most once in fifty.
TEST(GuessKey, RandomDataIsAlmostNeverGivenAKey)
{
    int told = 0;
    for (unsigned seed = 100; seed < 300; ++seed) {
        const Bytes locked = RandomBytes(64 + seed * 97 % 20000, seed);
        told += GuessKey(locked.data(), locked.size()).told ? 1 : 0;
    }
    EXPECT_LE(told, 200 / 50);
}

}  // namespace
}  // namespace ebo
