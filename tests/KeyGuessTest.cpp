// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The forgotten key found from a locked file's start, on positive evidence
// only: never a wrong key, and none where no key has evidence or two have.

#include "guess/KeyGuess.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <random>
#include <string>

namespace ebo {
namespace {

using test::Bytes;
using test::Shifted;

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

// Little- and big-endian fields.
Bytes Le(std::uint32_t value, int bytes)
{
    Bytes out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return out;
}
Bytes Be(std::uint32_t value, int bytes)
{
    Bytes out;
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return out;
}
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all = Then(all, part);
    return all;
}

const std::string English =
    "It hides a file's contents from a casual look and nothing more: anyone can undo it by trying all "
    "256 keys, so it is not encryption. A replaced file is on the disk before it is replaced.\n";
// 「施錠したファイルは元と同じ長さで、見出しはありません。」 in each encoding
const std::string JapaneseUtf8 = "\xe6\x96\xbd\xe9\x8c\xa0\xe3\x81\x97\xe3\x81\x9f\xe3\x83\x95\xe3\x82\xa1"
                                 "\xe3\x82\xa4\xe3\x83\xab\xe3\x81\xaf\xe5\x85\x83\xe3\x81\xa8\xe5\x90\x8c"
                                 "\xe3\x81\x98\xe9\x95\xb7\xe3\x81\x95\xe3\x81\xa7\xe3\x80\x81\xe8\xa6\x8b"
                                 "\xe5\x87\xba\xe3\x81\x97\xe3\x81\xaf\xe3\x81\x82\xe3\x82\x8a\xe3\x81\xbe"
                                 "\xe3\x81\x9b\xe3\x82\x93\xe3\x80\x82\n";
const std::string JapaneseShiftJisCrlf = "\x8e\x7b\x8f\xf9\x82\xb5\x82\xbd\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcd"
                                         "\x8c\xb3\x82\xc6\x93\xaf\x82\xb6\x92\xb7\x82\xb3\x82\xc5\x81\x41\x8c\xa9"
                                         "\x8f\x6f\x82\xb5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42"
                                         "\x0d\x0a";
const std::string JapaneseEucJp = "\xbb\xdc\xbe\xfb\xa4\xb7\xa4\xbf\xa5\xd5\xa5\xa1\xa5\xa4\xa5\xeb\xa4\xcf"
                                  "\xb8\xb5\xa4\xc8\xc6\xb1\xa4\xb8\xc4\xb9\xa4\xb5\xa4\xc7\xa1\xa2\xb8\xab"
                                  "\xbd\xd0\xa4\xb7\xa4\xcf\xa4\xa2\xa4\xea\xa4\xde\xa4\xbb\xa4\xf3\xa1\xa3\n";
// The EUC-JP pairs less 0x80, between the escapes to and from JIS X 0208.
std::string Iso2022Jp()
{
    std::string jis = "\x1b$B";
    for (const char c : JapaneseEucJp.substr(0, JapaneseEucJp.size() - 1))
        jis += static_cast<char>(static_cast<unsigned char>(c) - 0x80);
    return jis + "\x1b(B\n";
}
// The UTF-8 text's characters as UTF-16 code units, with CRLF line ends.
Bytes Utf16(const std::string& utf8, bool bigEndian)
{
    Bytes out;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : 3;
        unsigned c = length == 1 ? lead : lead & (0x3fu >> (length - 1));
        for (std::size_t i = 1; i < length; ++i)
            c = c << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3f);
        at += length;
        if (c == '\n')
            out = Then(out, bigEndian ? Be('\r', 2) : Le('\r', 2));
        out = Then(out, bigEndian ? Be(c, 2) : Le(c, 2));
    }
    return out;
}
// 「κείμενο σε UTF-8」: Greek, which no model knows, in UTF-8, which breaks under a wrong key.
const std::string GreekUtf8 =
    "\xce\xa4\xce\xbf \xce\xba\xce\xb5\xce\xaf\xce\xbc\xce\xb5\xce\xbd\xce\xbf "
    "\xce\xb4\xce\xb5\xce\xbd \xce\xb5\xce\xaf\xce\xbd\xce\xb1\xce\xb9 "
    "\xce\xba\xcf\x81\xcf\x85\xcf\x80\xcf\x84\xce\xbf\xce\xb3\xcf\x81\xce\xb1\xcf\x86\xce\xaf\xce\xb1.\n";

// An image's pixels without a header, as a screen grab or an icon keeps
// them: rows of one background colour, a second colour, and a few shades
// near the first.
Bytes RawPixels(std::uint8_t background, std::uint8_t second, std::size_t rows)
{
    Bytes pixels;
    for (std::size_t row = 0; row < rows; ++row) {
        pixels.insert(pixels.end(), 200, background);
        pixels.insert(pixels.end(), 50, second);
        for (std::uint8_t shade = 0; shade < 15; ++shade)
            pixels.push_back(static_cast<std::uint8_t>(background - shade));
    }
    return pixels;
}

Bytes WallpaperRows()
{
    const char* colours[] = {" 2:", ");B", "2BJ", "N7G", ",=E", "8HP", "2BJ", " 2:"};
    std::string rows;
    for (int row = 0; row < 40; ++row) {
        for (int i = 0; i < 8; ++i) {
            for (int run = 0; run < 20 + (row * 7 + i * 13) % 40; ++run)
                rows += colours[i];
        }
    }
    return BytesOf(rows);
}

// A small icon's pixels without a header: a white background around a
// shape of a few blues, as a toolbar's icon has them.
Bytes IconRows(unsigned seed)
{
    const std::uint8_t blues[][3] = {{0x37, 0x69, 0xa6}, {0x34, 0x65, 0xa4}, {0x2e, 0x5b, 0x96},
                                     {0xc0, 0xd3, 0xe8}, {0xa9, 0xc1, 0xdd}, {0x72, 0x9f, 0xcf}};
    const auto next = [&seed](unsigned below) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % below;
    };
    Bytes pixels;
    for (unsigned row = 0; row < 22; ++row) {
        const unsigned left = 3 + next(5), right = 14 + next(5);
        for (unsigned column = 0; column < 22; ++column) {
            const bool shape = row >= 4 && row <= 17 && column >= left && column <= right;
            const std::uint8_t* colour = shape ? blues[next(6)] : nullptr;
            for (int channel = 0; channel < 3; ++channel)
                pixels.push_back(shape ? colour[channel] : 0xff);
        }
    }
    return pixels;
}

// A game's levels as grids of symbols, one row a line, as lbreakout2 keeps
// them: 400 lines of the rows given, in turn.
Bytes LevelGrid(std::initializer_list<const char*> rows)
{
    std::string text;
    for (int line = 0; line < 400; ++line)
        text += std::string(rows.begin()[static_cast<std::size_t>(line) % rows.size()]) + "\n";
    return BytesOf(text);
}

// A short click in 16-bit stereo, without its header: a fading tone, the
// right channel a step above the left.
Bytes QuietStereoSamples()
{
    Bytes samples;
    for (int i = 0; i < 2873; ++i) {
        const double tone = 1000 * std::exp(-i / 1500.0) * std::sin(2 * 3.14159265358979 * i / 8);
        for (const int channel : {0, 1}) {
            const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(tone) + channel));
            samples.push_back(static_cast<std::uint8_t>(sample & 0xff));
            samples.push_back(static_cast<std::uint8_t>(sample >> 8));
        }
    }
    return samples;
}

Bytes Bmp(const Bytes& pixels = RandomBytes(16 * 16 * 3, 21))
{
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(pixels.size());
    return Cat({BytesOf("BM"), Le(size, 4), Le(0, 4), Le(54, 4), Le(40, 4), Le(16, 4), Le(16, 4), Le(1, 2), Le(24, 2),
                Le(0, 4), Le(static_cast<std::uint32_t>(pixels.size()), 4), Bytes(16, 0), pixels});
}
Bytes Tiff(bool bigEndian)
{
    const auto field = [&](std::uint32_t value, int bytes) { return bigEndian ? Be(value, bytes) : Le(value, bytes); };
    return Cat({BytesOf(bigEndian ? std::string("MM\0*", 4) : std::string("II*\0", 4)), field(8, 4), field(1, 2),
                field(256, 2), field(3, 2), field(1, 4), field(16, 4), field(0, 4), RandomBytes(3000, 22)});
}
Bytes Icon()
{
    const Bytes image = RandomBytes(1000, 23);
    return Cat({Le(0, 2), Le(1, 2), Le(1, 2), Bytes {32, 32, 0, 0}, Le(1, 2), Le(32, 2),
                Le(static_cast<std::uint32_t>(image.size()), 4), Le(22, 4), image});
}
Bytes Riff(const char* form, const char* chunk)
{
    const Bytes body = RandomBytes(3000, 24);
    return Cat({BytesOf("RIFF"), Le(static_cast<std::uint32_t>(body.size()) + 12, 4), BytesOf(form), BytesOf(chunk),
                Le(static_cast<std::uint32_t>(body.size()), 4), body});
}
Bytes Midi()
{
    return Cat({BytesOf("MThd"), Be(6, 4), Be(1, 2), Be(2, 2), Be(480, 2), BytesOf("MTrk"), Be(3000, 4),
                RandomBytes(3000, 25)});
}
// Three MPEG-1 Layer III frames at 128 kbit/s and 44.1 kHz: 417 bytes each.
Bytes Mpeg()
{
    Bytes frames;
    for (int i = 0; i < 3; ++i)
        frames = Then(frames, Then({0xff, 0xfb, 0x90, 0x64}, RandomBytes(413, 26 + static_cast<unsigned>(i))));
    return frames;
}
Bytes Ole2()
{
    return Cat({Bytes {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1}, Bytes(16, 0), Le(0x3e, 2), Le(3, 2),
                Le(0xfffe, 2), Le(9, 2), Le(6, 2), RandomBytes(3000, 27)});
}
Bytes Xz()
{
    // The stream flags 00 04 (CRC64) and their CRC32.
    return Cat({Bytes {0xfd, '7', 'z', 'X', 'Z', 0, 0, 4}, Le(0x46b4d6e6, 4), RandomBytes(3000, 28)});
}
Bytes WindowsProgram()
{
    Bytes stub = Then(BytesOf("MZ"), RandomBytes(0x3a, 29));
    stub = Cat({stub, Le(0x80, 4), RandomBytes(0x40, 30), BytesOf(std::string("PE\0\0", 4)), Le(0x8664, 2),
                RandomBytes(3000, 31)});
    return stub;
}
Bytes TrueType()
{
    // 12 tables: search range 128, selector 3, range shift 64.
    return Cat({Be(0x00010000, 4), Be(12, 2), Be(128, 2), Be(3, 2), Be(64, 2), RandomBytes(3000, 32)});
}

struct KindCase {
    const char* name;
    Bytes plain;
    DataKind kind;
};

std::vector<KindCase> EachKind()
{
    return {
        {"English text", Repeated(English, 8), DataKind::EnglishText},
        {"English text in capitals", Repeated("IT HIDES A FILE'S CONTENTS FROM A CASUAL LOOK AND NOTHING MORE.\n", 8),
         DataKind::EnglishText},
        {"a table of figures",
         Repeated("date,place,count,share\n2024-01-05,Osaka,1250,0.25\n2024-01-06,Kobe,980,0.19\n", 6),
         DataKind::EnglishText},
        {"Japanese in UTF-8", Repeated(JapaneseUtf8, 20), DataKind::JapaneseTextUtf8},
        {"Japanese in Shift_JIS with CRLF", Repeated(JapaneseShiftJisCrlf, 20), DataKind::JapaneseTextShiftJis},
        {"Japanese in EUC-JP", Repeated(JapaneseEucJp, 20), DataKind::JapaneseTextEucJp},
        {"Japanese in ISO-2022-JP", Repeated(Iso2022Jp(), 20), DataKind::JapaneseTextIso2022Jp},
        {"Japanese in UTF-16LE with its mark",
         Then({0xff, 0xfe}, Utf16(JapaneseUtf8 + JapaneseUtf8 + JapaneseUtf8, false)), DataKind::JapaneseTextUtf16},
        {"English in UTF-16LE with its mark", Then({0xff, 0xfe}, Utf16(English + English, false)), DataKind::TextUtf16},
        {"English in UTF-16BE", Utf16(English + English, true), DataKind::TextUtf16},
        {"Greek in UTF-8", Repeated(GreekUtf8, 10), DataKind::TextUtf8},
        {"SVG", Repeated("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\"><rect x=\"1\"/></svg>\n", 20),
         DataKind::Xml},
        // Minified: one line, longer than any line of text.
        {"SVG on one line",
         Cat({BytesOf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\">"),
              Repeated("<path d=\"m1 2 h2 v2 h-2 z\" fill=\"#3465a4\"/><rect x=\"3\" y=\"9\"/>", 60),
              BytesOf("</svg>")}),
         DataKind::Xml},
        {"PNG",
         Cat({Bytes {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}, Be(13, 4), BytesOf("IHDR"), Be(16, 4), Be(16, 4),
              Bytes {8, 6, 0, 0, 0}, RandomBytes(4000, 1)}),
         DataKind::Png},
        {"JPEG", Then({0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0}, RandomBytes(4000, 12)), DataKind::Jpeg},
        {"GIF", Cat({BytesOf("GIF89a"), Le(16, 2), Le(16, 2), RandomBytes(3000, 13)}), DataKind::Gif},
        {"BMP", Bmp(), DataKind::Bmp},
        {"TIFF, little-endian", Tiff(false), DataKind::Tiff},
        {"TIFF, big-endian", Tiff(true), DataKind::Tiff},
        {"an icon", Icon(), DataKind::Icon},
        {"WAVE", Riff("WAVE", "fmt "), DataKind::Wave},
        {"AVI", Riff("AVI ", "LIST"), DataKind::Avi},
        {"WebP", Riff("WEBP", "VP8 "), DataKind::WebP},
        {"MIDI", Midi(), DataKind::Midi},
        {"MP3 frames", Mpeg(), DataKind::Mp3},
        {"MP3 with an ID3 tag", Then({'I', 'D', '3', 3, 0, 0, 0, 0, 2, 1}, RandomBytes(3000, 14)), DataKind::Mp3},
        {"Ogg", Then(BytesOf(std::string("OggS\0\2", 6)), Then(Bytes(20, 0), RandomBytes(4000, 13))), DataKind::Ogg},
        {"PDF", Then(BytesOf("%PDF-1.5\n%\xe2\xe3\xcf\xd3\n"), RandomBytes(4000, 2)), DataKind::Pdf},
        {"ZIP",
         Cat({BytesOf("PK\3\4"), Le(20, 2), Le(0, 2), Le(8, 2), Bytes(16, 7), Le(8, 2), Le(0, 2), BytesOf("a/b.txt!"),
              RandomBytes(4000, 3)}),
         DataKind::Zip},
        {"an Office document (OLE2)", Ole2(), DataKind::Ole2},
        {"SQLite", Then(BytesOf(std::string("SQLite format 3\0", 16)), RandomBytes(3000, 15)), DataKind::Sqlite},
        {"gzip", Then({0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2, 3}, RandomBytes(4000, 4)), DataKind::Gzip},
        {"xz", Xz(), DataKind::Xz},
        {"bzip2", Then(BytesOf("BZh91AY&SY"), RandomBytes(3000, 16)), DataKind::Bzip2},
        {"Zstandard", Then({0x28, 0xb5, 0x2f, 0xfd, 0x24}, RandomBytes(3000, 17)), DataKind::Zstd},
        {"7-Zip", Then({'7', 'z', 0xbc, 0xaf, 0x27, 0x1c, 0, 4}, RandomBytes(3000, 18)), DataKind::SevenZip},
        {"LZH", Cat({Bytes {40, 0}, BytesOf("-lh5-"), RandomBytes(13, 19), Bytes {1}, RandomBytes(3000, 20)}),
         DataKind::Lzh},
        {"a program", Then(Then({0x7f, 'E', 'L', 'F', 2, 1, 1, 0}, Bytes(2000, 0)), RandomBytes(2000, 5)),
         DataKind::Elf},
        {"a Windows program", WindowsProgram(), DataKind::WindowsProgram},
        {"a TrueType font", TrueType(), DataKind::Font},
    };
}

// A small fixture of each kind, locked with several keys: the key it was
// locked with is told, with its kind.
TEST(GuessKey, TellsTheKeyOfEachKind)
{
    for (const KindCase& c : EachKind()) {
        for (const int key : {1, 59, 128, 255}) {
            SCOPED_TRACE(std::string(c.name) + ", key " + std::to_string(key));
            const Bytes locked = Shifted(c.plain, key);

            const KeyGuess guess = GuessKey(locked.data(), locked.size(), locked.size());

            ASSERT_TRUE(guess.told);
            ASSERT_FALSE(guess.candidates.empty());
            EXPECT_EQ(guess.candidates[0].key, key);
            EXPECT_EQ(guess.candidates[0].kind, c.kind);
            EXPECT_GT(guess.candidates[0].confidence, 0.5);
            for (std::size_t i = 1; i < guess.candidates.size(); ++i)
                EXPECT_LT(guess.candidates[i].confidence, 0.5);
        }
    }
}

// Where no key has evidence, or two keys have, no key is claimed, and the
// confidence says so.
TEST(GuessKey, ClaimsNoKeyWithoutEvidence)
{
    const Bytes text = Repeated(English, 2);
    struct Case {
        const char* name;
        Bytes locked;
        std::uint64_t fileSize;
    };
    const Case cases[] = {
        {"random data", RandomBytes(60000, 7), 60000},
        {"a little random data", RandomBytes(300, 8), 300},
        {"too few bytes", BytesOf("short text"), 10},
        {"nothing", {}, 0},
        {"binary data with many zeros", Then(Bytes(3000, 0), RandomBytes(3000, 6)), 6000},
        // Two or three bytes of a signature are found by chance in one file
        // of a few thousand; they make no key by themselves.
        {"JPEG's three bytes, then noise", Then({0xff, 0xd8, 0xff}, RandomBytes(5000, 9)), 5003},
        {"gzip's three bytes, then noise", Then({0x1f, 0x8b, 8, 0xee}, RandomBytes(5000, 10)), 5004},
        {"an MP3 tag's three bytes, then noise", Then(BytesOf("ID3"), RandomBytes(5000, 11)), 5003},
        {"PNG's magic without its header", Then({0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}, RandomBytes(4000, 1)),
         4008},
        {"a BMP header that is not this file's size", Shifted(Bmp(), 0), 9999},
        {"one frame of MPEG audio", Then({0xff, 0xfb, 0x90, 0x64}, RandomBytes(4000, 26)), 4004},
        // A wrong key turns the value that fills them into spaces or zeros.
        {"a screen grab's pixels", Shifted(RawPixels(0xef, 0xd0, 80), 77), 80 * 265},
        // Colours of three channels, in runs, row after row: three keys off,
        // " 2: 2: 2:" and "2BJ2BJ2BJ", words and blanks enough.
        {"a wallpaper's pixels", Shifted(WallpaperRows(), 3 + 18), WallpaperRows().size()},
        // Its background turns into tabs or spaces under a wrong key, as
        // many as half the characters: one piece of evidence, not hundreds.
        {"a toolbar icon's pixels", Shifted(IconRows(1), 240), 22 * 22 * 3},
        {"an icon's pixels, its first rows all transparent",
         Shifted(Then(Bytes(20000, 0), RawPixels(0x45, 0x40, 10)), 70), 22650},
        // Pieces of text, each locked with a key of its own: two keys have evidence.
        {"text under two keys", Then(Shifted(text, 7), Shifted(text, 90)), 2 * text.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyGuess guess = GuessKey(c.locked.data(), c.locked.size(), c.fileSize);
        EXPECT_FALSE(guess.told);
        for (const KeyCandidate& candidate : guess.candidates)
            EXPECT_LT(candidate.confidence, 0.5);
    }
}

// Files whose right key may be told or not, but no other: each was told a
// key one or more off once.
TEST(GuessKey, NamesNoWrongKey)
{
    struct Case {
        const char* name;
        Bytes plain;
        int key;
    };
    const Case cases[] = {
        // One key further, line feeds turn into tabs: one endless line of
        // fields, and the rarer letters into commoner ones.
        {"a game's levels drawn in symbols",
         LevelGrid({"..............", "hhhh..hhhhhhhh", "jjjjjjjjjjjjjj", "hhhh......hhhh", ".jjddddddddjj.",
                    ".aaiiaaaaiiaa.", "jjbbjjjjjjbbjj", "jh.ff....ff.hj", "!b!#ee#b!b!b!b", "..............",
                    "jajjjajajajajj", ".......?......", "..............", "..............", "Bricks:", "Bonus:"}),
         37},
        // Twenty-two keys off, line feeds turn into spaces and the capitals
        // into letters and symbols: one endless line of "words".
        {"other levels in capitals",
         LevelGrid({"..............", "..............", ".........?....", "C...J....J...C", "ZZZZIKKKKI!!!!",
                    "ZEDZIKFFKI!KC!", "YZYZYZYZYZYZYZ", "YYYYYYHHYYYYYY", "W.?......G...}", "VVVVVVVVVVVVVV",
                    "V!!!!.FFFFFFFF", "M...S..>.2..-.", "K.K.K.K.K.K.K.", "JVCJBIHHIBGZVG", "JJJJ@@@@@@GGGG",
                    "I.I.Y.*C.H.K.H", "*.#.!.*#.!.!.#", "..............", "BRICKS:",        "BONUS:"}),
         97},
        // One key off, the quiet samples read as UTF-16 of Latin letters
        // (U+0101, U+0102, U+00FF ...) with hardly a space.
        {"a quiet sound's samples", QuietStereoSamples(), 166},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes locked = Shifted(c.plain, c.key);
        const KeyGuess guess = GuessKey(locked.data(), locked.size(), locked.size());
        if (guess.told) {
            EXPECT_EQ(guess.candidates[0].key, c.key);
        }
    }
}

// Random files by the hundred, of every size: no key at all.
TEST(GuessKey, RandomDataIsNeverGivenAKey)
{
    int told = 0;
    for (unsigned seed = 100; seed < 400; ++seed) {
        const Bytes locked = RandomBytes(32 + seed * 97 % 20000, seed);
        told += GuessKey(locked.data(), locked.size(), locked.size()).told ? 1 : 0;
    }
    EXPECT_EQ(told, 0);
}

// Before an unlock: a word where another key is told and the typed one is
// not, nearby keys included; none with the right key or where nothing is
// told; a file that is no locked one is said to be readable as it is.
TEST(CheckKey, WarnsOfAKeyThatFitsWorseThanTheOneTold)
{
    const Bytes text = Repeated(English, 4);
    const Bytes locked = Shifted(text, 60);
    const Bytes noise = RandomBytes(5000, 40);
    const Bytes twoKeys = Then(Shifted(text, 7), Shifted(text, 90));
    // Its pixels read as text three keys off: the header decides.
    const Bytes image = Shifted(Bmp(Shifted(Repeated(English, 300), 3)), 60);
    struct Case {
        const char* name;
        const Bytes* bytes;
        int typed;
        std::optional<int> better;
        bool readable;
    };
    const Case cases[] = {
        {"the right key", &locked, 60, {}, false},
        {"one too few", &locked, 59, 60, false},
        {"three too many", &locked, 63, 60, false},
        {"far off", &locked, 200, 60, false},
        {"a file that is not locked", &text, 59, {}, true},
        {"noise", &noise, 59, {}, false},
        {"text under two keys", &twoKeys, 40, {}, false},
        {"an image whose pixels read as text under the typed key", &image, 63, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyCheck check =
            CheckKey(c.bytes->data(), c.bytes->size(), c.bytes->size(), static_cast<KeyByte>(c.typed));
        EXPECT_EQ(check.better.has_value(), c.better.has_value());
        if (check.better && c.better) {
            EXPECT_EQ(check.better->key, *c.better);
        }
        EXPECT_EQ(check.readableAsItIs, c.readable);
        if (c.readable) {
            EXPECT_EQ(check.readableKind, DataKind::EnglishText);
        }
    }
}

}  // namespace
}  // namespace ebo
