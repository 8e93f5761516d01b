// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "guess/TextEvidence.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace ebo {
namespace {

#include "guess/TextModels.inc"

// Enough to tell a key by a wide margin; the rest of a sample adds time only.
constexpr std::size_t TextSampleSize = 16 * 1024;

// What an invalid byte sequence costs, in nats: a text holds almost none.
constexpr double InvalidSequenceCost = 15;
// More than this share of invalid sequences, and the bytes are not in that
// encoding at all.
constexpr double MostInvalidShare = 0.01;
// Latin text has a blank in this many characters at least.
constexpr std::uint32_t CharactersPerBlankAtMost = 33;
// Longer than these, a text with no line end is none: with tabs, and at all.
constexpr std::uint32_t LongestLineWithTabs = 400;
constexpr std::uint32_t LongestLine = 2000;

enum Class {
    Space,
    Newline,
    Return,
    Tab,
    Letter,  // ASCII, either case
    Digit,
    Punctuation,  // ASCII
    LatinExtra,  // Latin-1 and the Latin Extended blocks, Windows-1252's extras
    OtherAlphabet,  // Greek, Cyrillic, Hebrew, Arabic ...
    Symbol,  // general punctuation, arrows, box drawing
    CjkSymbol,
    Hiragana,
    Katakana,
    Kanji,
    RareKanji,
    Fullwidth,
    HalfwidthKana,
    Hangul,
    Rare,  // private use, and what text seldom holds
    Forbidden,  // control characters, NUL, noncharacters
    ClassCount,
};

// Markers for JIS X 0208 kanji, which its encodings tell apart by level.
constexpr char32_t JisKanji = 0x110001;
constexpr char32_t JisRareKanji = 0x110002;
constexpr char32_t JisRare = 0x110003;
constexpr char32_t Invalid = 0x110004;

Class ClassOf(char32_t c)
{
    if (c == ' ')
        return Space;
    if (c == '\n')
        return Newline;
    if (c == '\r')
        return Return;
    if (c == '\t')
        return Tab;
    if (c == '\f')
        return Rare;  // a page break now and then; a wrong key's line ends
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0 && c != 0x85))
        return Forbidden;
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
        return Letter;
    if (c >= '0' && c <= '9')
        return Digit;
    if (c < 0x80)
        return Punctuation;
    if (c < 0x250 || (c >= 0x1e00 && c < 0x1f00))
        return LatinExtra;
    if (c < 0x2000)
        return OtherAlphabet;
    if (c < 0x3000)
        return Symbol;
    if (c < 0x3040)
        return CjkSymbol;
    if (c < 0x30a0)
        return Hiragana;
    if (c < 0x3100)
        return Katakana;
    if ((c >= 0x3130 && c < 0x3190) || (c >= 0xac00 && c < 0xd7a4) || (c >= 0x1100 && c < 0x1200))
        return Hangul;
    if (c == JisKanji || (c >= 0x4e00 && c < 0xa000))
        return Kanji;
    if (c == JisRareKanji || (c >= 0x3400 && c < 0x4dc0) || (c >= 0xf900 && c < 0xfb00))
        return RareKanji;
    if (c >= 0xff01 && c < 0xff5f)
        return Fullwidth;
    if (c >= 0xff61 && c < 0xffa0)
        return HalfwidthKana;
    if (c == 0xfffe || c == 0xffff || c == Invalid)
        return Forbidden;
    return Rare;
}

// The logarithm of 1 / n, for a class of n alike.
double OneIn(double n) { return -std::log(n); }

// Made once, as the program starts: a decoded sample asks for them by the
// thousand.
const double Half = OneIn(2), Tenth = OneIn(10), Third = OneIn(3), Eighth = OneIn(8), Hundredth = OneIn(100),
             JisKanjiShare = OneIn(2965), KanjiShare = OneIn(6000), RareKanjiShare = OneIn(8000),
             LatinShare = OneIn(128), AlphabetShare = OneIn(200), SymbolShare = OneIn(500), FullwidthShare = OneIn(94),
             HalfwidthShare = OneIn(63), HangulShare = OneIn(2350), RareShare = OneIn(1000);
const std::array<double, 128> PunctuationLog = [] {
    std::array<double, 128> table {};
    int next = 0;
    for (int i = 0x21; i < 0x7f; ++i) {
        const bool alphanumeric = (i >= '0' && i <= '9') || ((i | 0x20) >= 'a' && (i | 0x20) <= 'z');
        if (!alphanumeric)
            table[static_cast<std::size_t>(i)] = AsciiPunctuationLog[next++];
    }
    return table;
}();

// How likely c is within its class, in nats.
double WithinClass(char32_t c, Class cls)
{
    switch (cls) {
    case Letter:
        return EnglishLetterLog[(c | 0x20) - 'a'] + Half;  // either case alike
    case Digit:
        return Tenth;
    case Punctuation:
        return PunctuationLog[c];
    case Hiragana:
        return HiraganaLog[c - 0x3040];
    case Katakana:
        return KatakanaLog[c - 0x30a0];
    case CjkSymbol:
        return c == 0x3001 || c == 0x3002 ? Third : c == 0x3000 ? Eighth : Hundredth;
    case Kanji:
        return c == JisKanji ? JisKanjiShare : KanjiShare;
    case RareKanji:
        return RareKanjiShare;
    case LatinExtra:
        return LatinShare;
    case OtherAlphabet:
        return AlphabetShare;
    case Symbol:
        return SymbolShare;
    case Fullwidth:
        return FullwidthShare;
    case HalfwidthKana:
        return HalfwidthShare;
    case Hangul:
        return HangulShare;
    case Rare:
        return RareShare;
    default:
        return 0;
    }
}

// The share of each class in a kind of text.
using ClassShares = std::array<double, ClassCount>;
enum Model { Prose, Data, Japanese, JapaneseAmidEnglish, AnyScript, ModelCount };
constexpr ClassShares Shares[ModelCount] = {
    // Space, LF, CR, Tab, Letter, Digit, Punct, LatinX, Alphabet, Symbol, CjkSym, Hira, Kata, Kanji, RareK, FullW,
    // HalfK, Hangul, Rare, Forbidden
    {.15, .02, .01, .003, .68, .02, .08, .01, 1e-4, 1e-3, 1e-5, 1e-5, 1e-5, 1e-5, 1e-6, 1e-5, 1e-6, 1e-6, 1e-6, 1e-9},
    {.08, .03, .02, .03, .40, .22, .20, .01, 1e-4, 1e-3, 1e-5, 1e-5, 1e-5, 1e-5, 1e-6, 1e-5, 1e-6, 1e-6, 1e-6, 1e-9},
    {.02, .02, .015, .003, .04, .03, .04, 1e-4, 5e-4, .005, .07, .32, .12, .26, .02, .02, .002, 1e-6, 1e-4, 1e-9},
    // Dictionaries, glossaries, settings: Latin words and symbols with Japanese
    {.10, .03, .01, .01, .33, .05, .16, 1e-4, 5e-4, .005, .02, .10, .04, .08, .01, .01, .001, 1e-6, 1e-4, 1e-9},
    {.12, .02, .01, .003, .25, .02, .06, .08, .30, .01, .02, .005, .005, .05, .005, .005, 1e-4, .05, 1e-3, 1e-9},
};

enum class Encoding { Utf8, Windows1252, ShiftJis, EucJp, Iso2022Jp, Utf16Le, Utf16Be };

// What one decoding of a sample comes to: the characters by class, and
// their within-class likelihood, which no model changes.
// The class and within-class likelihood of each ASCII character.
const auto AsciiCharacters = [] {
    std::array<std::pair<Class, double>, 128> table {};
    for (char32_t a = 0; a < 128; ++a)
        table[a] = {ClassOf(a), WithinClass(a, ClassOf(a))};
    return table;
}();

struct Decoded {
    std::array<std::uint32_t, ClassCount> counts {};
    double withinClass = 0;
    std::uint32_t invalid = 0;
    std::uint32_t characters = 0;
    // A run of one character is one choice of its writer's, one piece of
    // evidence: the rest of it is not counted, nor are its bytes.
    std::size_t repeatedBytes = 0;
    std::size_t repeatedCharacters = 0;
    char32_t previous = Invalid;
    std::uint32_t ideographicPunctuation = 0;  // 、。 and the ideographic space
    bool returnPending = false;
    bool byteOrderMark = false;
    char32_t first[16] = {};  // the first characters after the mark, for markup
    std::size_t firstCount = 0;

    void Add(char32_t c, std::size_t bytes = 1)
    {
        if (c == 0xfeff && characters == 0 && !byteOrderMark) {
            byteOrderMark = true;
            return;
        }
        if (c == previous && c != Invalid) {
            repeatedBytes += bytes;
            ++repeatedCharacters;
            return;
        }
        previous = c;
        // A carriage return ends a line only before a line feed, as
        // Windows writes them; alone it is what a wrong key makes of LF.
        if (returnPending && c != '\n') {
            --counts[Return];
            ++counts[Rare];
            withinClass += WithinClass(0, Rare);
        }
        returnPending = c == '\r';
        if (c == Invalid)
            ++invalid;
        const Class cls = c < 128 ? AsciiCharacters[c].first : ClassOf(c);
        ++counts[cls];
        if (c >= 0x3000 && c <= 0x3002)
            ++ideographicPunctuation;
        withinClass += c < 128 ? AsciiCharacters[c].second : WithinClass(c, cls);
        if (firstCount < std::size(first))
            first[firstCount++] = c;
        ++characters;
    }
};

// A JIS X 0208 character by row and cell, as its class sees it.
char32_t FromJis(unsigned row, unsigned cell)
{
    if (row == 0 || row > 94 || cell == 0 || cell > 94)
        return Invalid;
    switch (row) {
    case 1:
        return cell <= 3 ? 0x3000 + cell - 1 : cell == 28 ? 0x30fc : 0x3010;
    case 2:
        return 0x3010;
    case 3:
        return 0xff10;
    case 4:
        return 0x3040 + cell;
    case 5:
        return 0x30a0 + cell;
    case 6:
        return 0x391;
    case 7:
        return 0x410;
    }
    if (row < 16)
        return 0x2500;
    if (row < 48)
        return JisKanji;
    if (row < 85)
        return JisRareKanji;
    return JisRare;
}

// The sample as one key unlocks it.
class Unlocked {
public:
    Unlocked(const std::uint8_t* sample, std::size_t size, KeyByte key)
        : sample_(sample)
        , size_(size)
        , key_(key)
    {
    }
    std::size_t Size() const { return size_; }
    KeyByte Key() const { return key_; }
    std::uint8_t operator[](std::size_t at) const { return static_cast<std::uint8_t>(sample_[at] - key_); }

private:
    const std::uint8_t* sample_;
    std::size_t size_;
    KeyByte key_;
};

// A sequence cut by the end of the sample is not held against it.
void DecodeUtf8(const Unlocked& bytes, Decoded* out)
{
    for (std::size_t at = 0; at < bytes.Size();) {
        const std::uint8_t lead = bytes[at];
        if (lead < 0x80) {
            out->Add(lead);
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xc2 && lead < 0xe0 ? 2
            : lead >= 0xe0 && lead < 0xf0                      ? 3
            : lead >= 0xf0 && lead < 0xf5                      ? 4
                                                               : 0;
        if (length == 0) {
            out->Add(Invalid);
            ++at;
            continue;
        }
        if (at + length > bytes.Size())
            break;
        char32_t c = lead & (0x7f >> length);
        bool valid = true;
        for (std::size_t i = 1; i < length; ++i) {
            valid = valid && (bytes[at + i] & 0xc0) == 0x80;
            c = c << 6 | (bytes[at + i] & 0x3f);
        }
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (!valid || c < least || c > 0x10ffff || (c >= 0xd800 && c < 0xe000)) {
            out->Add(Invalid);
            ++at;
            continue;
        }
        out->Add(c, length);
        at += length;
    }
}

void DecodeWindows1252(const Unlocked& bytes, Decoded* out)
{
    for (std::size_t at = 0; at < bytes.Size(); ++at) {
        const std::uint8_t b = bytes[at];
        // Its typographic quotes, dashes and the euro, where Latin-1 has controls.
        out->Add(b >= 0x80 && b < 0xa0
                     ? (b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9d ? Invalid : 0x2018)
                     : b);
    }
}

void DecodeShiftJis(const Unlocked& bytes, Decoded* out)
{
    for (std::size_t at = 0; at < bytes.Size();) {
        const std::uint8_t lead = bytes[at];
        if (lead < 0x80) {
            out->Add(lead);
            ++at;
        } else if (lead >= 0xa1 && lead <= 0xdf) {
            out->Add(0xff61 + lead - 0xa1);
            ++at;
        } else if ((lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc)) {
            if (at + 2 > bytes.Size())
                break;
            const std::uint8_t trail = bytes[at + 1];
            if (trail < 0x40 || trail == 0x7f || trail > 0xfc) {
                out->Add(Invalid);
                ++at;
                continue;
            }
            if (lead >= 0xf0) {
                out->Add(JisRare, 2);  // user-defined and IBM extensions
            } else {
                const unsigned row = (lead - (lead <= 0x9f ? 0x81u : 0xc1u)) * 2 + 1 + (trail >= 0x9f ? 1 : 0);
                const unsigned cell = trail >= 0x9f ? trail - 0x9eu : trail - (trail >= 0x80 ? 0x40u : 0x3fu);
                out->Add(FromJis(row, cell), 2);
            }
            at += 2;
        } else {
            out->Add(Invalid);
            ++at;
        }
    }
}

void DecodeEucJp(const Unlocked& bytes, Decoded* out)
{
    for (std::size_t at = 0; at < bytes.Size();) {
        const std::uint8_t lead = bytes[at];
        if (lead < 0x80) {
            out->Add(lead);
            ++at;
            continue;
        }
        const std::size_t length = lead == 0x8f ? 3 : (lead == 0x8e || (lead >= 0xa1 && lead <= 0xfe)) ? 2 : 0;
        if (length == 0) {
            out->Add(Invalid);
            ++at;
            continue;
        }
        if (at + length > bytes.Size())
            break;
        bool valid = true;
        for (std::size_t i = 1; i < length; ++i)
            valid = valid && bytes[at + i] >= 0xa1 && bytes[at + i] <= 0xfe;
        if (lead == 0x8e)
            valid = valid && bytes[at + 1] <= 0xdf;
        if (!valid) {
            out->Add(Invalid);
            ++at;
            continue;
        }
        if (lead == 0x8e)
            out->Add(0xff61 + bytes[at + 1] - 0xa1, length);
        else if (lead == 0x8f)
            out->Add(JisRareKanji, length);  // JIS X 0212
        else
            out->Add(FromJis(lead - 0xa0u, bytes[at + 1] - 0xa0u), length);
        at += length;
    }
}

// Seven bits, switched between ASCII and JIS X 0208 by escape sequences.
void DecodeIso2022Jp(const Unlocked& bytes, Decoded* out)
{
    enum { Ascii, TwoByte, HalfwidthKatakana } mode = Ascii;
    for (std::size_t at = 0; at < bytes.Size();) {
        const std::uint8_t b = bytes[at];
        if (b == 0x1b) {
            if (at + 3 > bytes.Size())
                break;
            const std::uint8_t first = bytes[at + 1];
            const std::uint8_t second = bytes[at + 2];
            if (first == '$' && (second == 'B' || second == '@'))
                mode = TwoByte;
            else if (first == '(' && (second == 'B' || second == 'J'))
                mode = Ascii;
            else if (first == '(' && second == 'I')
                mode = HalfwidthKatakana;
            else
                out->Add(Invalid);
            at += 3;
            continue;
        }
        if (b >= 0x80) {
            out->Add(Invalid);
            ++at;
        } else if (mode == TwoByte && b > 0x20 && b < 0x7f) {
            if (at + 2 > bytes.Size())
                break;
            const std::uint8_t cell = bytes[at + 1];
            out->Add(cell > 0x20 && cell < 0x7f ? FromJis(b - 0x20u, cell - 0x20u) : Invalid, 2);
            at += 2;
        } else if (mode == HalfwidthKatakana && b > 0x20 && b < 0x60) {
            out->Add(0xff61 + b - 0x21);
            ++at;
        } else {
            out->Add(b);
            ++at;
        }
    }
}

void DecodeUtf16(const Unlocked& bytes, bool bigEndian, Decoded* out)
{
    const auto unit = [&](std::size_t at) {
        return static_cast<char32_t>(bigEndian ? bytes[at] << 8 | bytes[at + 1] : bytes[at] | bytes[at + 1] << 8);
    };
    for (std::size_t at = 0; at + 2 <= bytes.Size();) {
        const char32_t c = unit(at);
        if (c < 0xd800 || c >= 0xe000) {
            out->Add(c, 2);
            at += 2;
        } else if (c < 0xdc00) {
            if (at + 4 > bytes.Size())
                break;
            const char32_t low = unit(at + 2);
            const bool pair = low >= 0xdc00 && low < 0xe000;
            out->Add(pair ? 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00) : Invalid, pair ? 4 : 2);
            at += pair ? 4 : 2;
        } else {
            out->Add(Invalid, 2);
            at += 2;
        }
    }
}

const auto LogShares = [] {
    std::array<std::array<double, ClassCount>, ModelCount> logs {};
    for (std::size_t m = 0; m < ModelCount; ++m) {
        for (std::size_t cls = 0; cls < ClassCount; ++cls)
            logs[m][cls] = std::log(Shares[m][cls]);
    }
    return logs;
}();

double ScoreUnder(const Decoded& decoded, Model model)
{
    double score = decoded.withinClass;
    for (std::size_t cls = 0; cls < ClassCount; ++cls)
        score += decoded.counts[cls] * LogShares[model][cls];
    return score;
}

// Text holds something between its words, sentences or fields, which no
// soup of characters a wrong key makes does: spaces, line ends, tabs,
// commas, ideographic punctuation.
bool HasSeparators(const Decoded& decoded)
{
    const std::uint32_t separators = decoded.counts[Space] + decoded.counts[Newline] + decoded.counts[Return] +
        decoded.counts[Tab] + decoded.counts[Punctuation] + decoded.ideographicPunctuation;
    return separators * 50 >= decoded.characters;
}

// Text is made of lines. Tabs keep fields apart within them, so text with
// tabs has line ends soon. A key one or more off turns line feeds into tabs
// or spaces, and a grid of symbols (a game's levels, a table drawn in
// ASCII) into one endless line of fields or "words".
bool HasLineEnds(const Decoded& decoded)
{
    if (decoded.counts[Newline] + decoded.counts[Return] > 0)
        return true;
    // Its length whole: a run counts once as evidence, but all of it is line.
    return decoded.characters + decoded.repeatedCharacters <=
        (decoded.counts[Tab] > 0 ? LongestLineWithTabs : LongestLine);
}

// Text is made of words: a tenth of it letters at least, of some script;
// Latin words are kept apart by blanks, whichever model reads them. What a
// wrong key makes of an image's or a sound's bytes without their header is
// one value over and over (the background, the silence) turned into spaces
// or zeros, or letters run together: in UTF-16, silence one key off is
// Latin Extended letters (U+0101, U+0201 ...) with hardly a space.
bool HasWords(const Decoded& decoded, Model model)
{
    std::uint32_t letters = 0;
    for (const Class cls :
         {Letter, LatinExtra, OtherAlphabet, Hiragana, Katakana, Kanji, RareKanji, Fullwidth, HalfwidthKana, Hangul})
        letters += decoded.counts[cls];
    const std::uint32_t latinLetters = decoded.counts[Letter] + decoded.counts[LatinExtra];
    const bool latin = model == Prose || model == Data || latinLetters * 2 > letters;
    const std::uint32_t blanks = decoded.counts[Space] + decoded.counts[Newline] + decoded.counts[Tab];
    return letters * 10 >= decoded.characters && (!latin || blanks * CharactersPerBlankAtMost >= decoded.characters);
}

bool IsJapanese(const Decoded& decoded)
{
    const std::uint32_t kana = decoded.counts[Hiragana] + decoded.counts[Katakana];
    const std::uint32_t japanese = kana + decoded.counts[Kanji] + decoded.counts[RareKanji] +
        decoded.counts[CjkSymbol] + decoded.counts[Fullwidth];
    return kana >= 2 && kana * 6 >= japanese;
}

bool AllAscii(const Decoded& decoded)
{
    for (const Class cls : {LatinExtra, OtherAlphabet, Symbol, CjkSymbol, Hiragana, Katakana, Kanji, RareKanji,
                            Fullwidth, HalfwidthKana, Hangul, Rare}) {
        if (decoded.counts[cls] != 0)
            return false;
    }
    return true;
}

// Markup names itself in its first characters.
DataKind MarkupKind(const Decoded& decoded)
{
    std::string start;
    for (std::size_t i = 0; i < decoded.firstCount; ++i) {
        const char32_t c = decoded.first[i];
        if (c >= 0x80)
            return DataKind::Unknown;
        if (start.empty() && (c == ' ' || c == '\n' || c == '\r' || c == '\t'))
            continue;
        start += static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
    }
    if (start.rfind("<?xml", 0) == 0 || start.rfind("<svg", 0) == 0)
        return DataKind::Xml;
    if (start.rfind("<!doctype html", 0) == 0 || start.rfind("<html", 0) == 0)
        return DataKind::Html;
    return DataKind::Unknown;
}

DataKind KindOf(Encoding encoding, Model model, const Decoded& decoded)
{
    if (const DataKind markup = MarkupKind(decoded);
        markup != DataKind::Unknown && model != Japanese && model != JapaneseAmidEnglish)
        return markup;
    const bool utf16 = encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
    if (model == Japanese || model == JapaneseAmidEnglish) {
        switch (encoding) {
        case Encoding::Utf8:
            return DataKind::JapaneseTextUtf8;
        case Encoding::ShiftJis:
            return DataKind::JapaneseTextShiftJis;
        case Encoding::EucJp:
            return DataKind::JapaneseTextEucJp;
        case Encoding::Iso2022Jp:
            return DataKind::JapaneseTextIso2022Jp;
        default:
            return DataKind::JapaneseTextUtf16;
        }
    }
    if (utf16)
        return DataKind::TextUtf16;
    if (AllAscii(decoded))
        return DataKind::EnglishText;
    return encoding == Encoding::Windows1252 ? DataKind::WesternText : DataKind::TextUtf8;
}

// The models each encoding's text may be told by: the legacy Japanese
// encodings hold only Japanese, Windows-1252 only Latin text.
bool Applies(Encoding encoding, Model model)
{
    switch (encoding) {
    case Encoding::ShiftJis:
    case Encoding::EucJp:
    case Encoding::Iso2022Jp:
        return model == Japanese || model == JapaneseAmidEnglish;
    case Encoding::Windows1252:
        return model == Prose || model == Data;
    default:
        return true;
    }
}

// Whether characters, two in three, are the same as the one period places
// before: an image's rows of pixels or a sound's silence, whatever the key;
// no text repeats itself so closely. Characters of one byte, or of two.
// Every fourth character tells it well enough, at a quarter of the cost.
bool RepeatsAt(const std::uint8_t* sample, std::size_t size, std::size_t characterSize, std::size_t period)
{
    constexpr std::size_t Stride = 4;
    const std::size_t characters = size / characterSize;
    if (characters <= period)
        return false;
    const std::size_t compared = (characters - period + Stride - 1) / Stride;
    std::size_t different = 0;
    for (std::size_t i = period; i < characters; i += Stride) {
        const std::uint8_t* character = sample + i * characterSize;
        const std::uint8_t* before = character - period * characterSize;
        if (character[0] != before[0] || (characterSize == 2 && character[1] != before[1]))
            ++different;
        if (different * 3 > compared)
            return false;  // where text, unlike itself at every turn, stops early
    }
    return true;
}

// Text of seven bits, from the histogram of its bytes: what decoding it
// would give, but for the whole sample at the cost of 128 counts. A return
// without a line feed to pair with is told as DecodeUtf8 tells it.
Decoded SevenBitText(const std::array<std::uint32_t, 256>& counts, const std::array<std::uint32_t, 256>& repeats,
                     const Unlocked& bytes)
{
    Decoded decoded;
    for (std::size_t at = 0; at < bytes.Size() && decoded.firstCount < std::size(decoded.first); ++at)
        decoded.first[decoded.firstCount++] = bytes[at];
    // Sums kept apart from the struct, and absent characters passed over:
    // this loop is most of what checking a small text's key costs.
    double withinClass = 0;
    std::uint32_t characters = 0;
    std::size_t repeatedBytes = 0;
    for (char32_t c = 0; c < 128; ++c) {
        const auto b = static_cast<std::uint8_t>(c + bytes.Key());
        if (counts[b] == 0)
            continue;
        const std::uint32_t count = counts[b] - repeats[b];
        repeatedBytes += repeats[b];
        decoded.counts[AsciiCharacters[c].first] += count;
        withinClass += count * AsciiCharacters[c].second;
        characters += count;
    }
    decoded.withinClass = withinClass;
    decoded.characters = characters;
    decoded.repeatedBytes = repeatedBytes;
    decoded.repeatedCharacters = repeatedBytes;  // a byte each
    const auto returnByte = static_cast<std::uint8_t>('\r' + bytes.Key());
    const auto feedByte = static_cast<std::uint8_t>('\n' + bytes.Key());
    const std::uint32_t returns = counts[returnByte] - repeats[returnByte];
    const std::uint32_t feeds = counts[feedByte] - repeats[feedByte];
    if (returns > feeds) {
        decoded.counts[Return] -= returns - feeds;
        decoded.counts[Rare] += returns - feeds;
        decoded.withinClass += (returns - feeds) * WithinClass(0, Rare);
    }
    return decoded;
}

// How many bytes have one of the count values from first on, round the end.
std::size_t CountOfRange(const std::array<std::uint32_t, 256>& counts, std::size_t first, std::size_t count)
{
    first %= counts.size();
    const std::size_t beforeEnd = std::min(count, counts.size() - first);
    const auto begin = counts.begin() + static_cast<std::ptrdiff_t>(first);
    return std::accumulate(begin, begin + static_cast<std::ptrdiff_t>(beforeEnd), std::size_t {0}) +
        std::accumulate(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(count - beforeEnd),
                        std::size_t {0});
}

// Control bytes that no 8-bit text holds; ESC belongs to ISO-2022-JP. A
// page break (form feed) now and then passes, within the few allowed.
bool IsForbiddenByte(int b) { return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x1b) || b == 0x7f; }

}  // namespace

TextScorer::TextScorer(const std::uint8_t* sample, std::size_t size)
    : sample_(sample)
    , size_(std::min(size, TextSampleSize))
{
    std::size_t at = 0;
    for (; at + 1 < size_; at += 2) {
        ++evenCounts_[sample_[at]];
        ++oddCounts_[sample_[at + 1]];
    }
    if (at < size_)
        ++evenCounts_[sample_[at]];
    for (std::size_t b = 0; b < counts_.size(); ++b)
        counts_[b] = evenCounts_[b] + oddCounts_[b];
    CountRepeats();
}

// The bytes the same as the one before, looked for eight at a time: text
// seldom has any.
void TextScorer::CountRepeats()
{
    constexpr std::uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
    std::size_t at = 1;
    for (; at + 8 <= size_; at += 8) {
        std::uint64_t these, before;
        std::memcpy(&these, sample_ + at, sizeof these);
        std::memcpy(&before, sample_ + at - 1, sizeof before);
        const std::uint64_t same = these ^ before;  // a zero byte where one repeats
        if (((same - Ones) & ~same & Highs) == 0)
            continue;
        for (std::size_t i = at; i < at + 8; ++i) {
            if (sample_[i] == sample_[i - 1])
                ++repeatCounts_[sample_[i]];
        }
    }
    for (; at < size_; ++at) {
        if (sample_[at] == sample_[at - 1])
            ++repeatCounts_[sample_[at]];
    }
}

// Looked at only where the histograms leave the bytes a chance of being
// text: most samples are done with before.
bool TextScorer::BytesRepeat() const
{
    if (!bytesRepeat_)
        bytesRepeat_ = OddBytesRepeat() || RepeatsAt(sample_, size_, 1, 2) || RepeatsAt(sample_, size_, 1, 4);
    return *bytesRepeat_;
}

// UTF-16's bytes repeat at even distances, as its high bytes do; only its
// characters, and its bytes at odd distances, may not.
bool TextScorer::UnitsRepeat() const
{
    if (!unitsRepeat_) {
        unitsRepeat_ = OddBytesRepeat();
        for (std::size_t period = 1; period <= 4 && !*unitsRepeat_; ++period)
            unitsRepeat_ = RepeatsAt(sample_, size_, 2, period);
    }
    return *unitsRepeat_;
}

bool TextScorer::OddBytesRepeat() const
{
    if (!oddBytesRepeat_) {
        // One place before, the counts tell it exactly.
        const std::size_t compared = size_ > 1 ? size_ - 1 : 0;
        const std::size_t same = std::accumulate(repeatCounts_.begin(), repeatCounts_.end(), std::size_t {0});
        oddBytesRepeat_ = (compared > 0 && (compared - same) * 3 <= compared) || RepeatsAt(sample_, size_, 1, 3);
    }
    return *oddBytesRepeat_;
}

bool TextScorer::EightBitMayBeText(KeyByte key) const
{
    static const std::vector<std::uint8_t> forbiddenBytes = [] {
        std::vector<std::uint8_t> bytes;
        for (int b = 0; b < 0x80; ++b) {
            if (IsForbiddenByte(b))
                bytes.push_back(static_cast<std::uint8_t>(b));
        }
        return bytes;
    }();
    const std::size_t allowed = size_ / 1000;
    std::size_t forbidden = 0;
    for (const std::uint8_t b : forbiddenBytes) {
        forbidden += counts_[static_cast<std::uint8_t>(b + key)];
        if (forbidden > allowed)
            return false;
    }
    return !BytesRepeat();
}

// Text in UTF-16 has few values in its high bytes: 0 for Latin-1, 0x30 for
// kana, a band for kanji ...; and some of them are the few that only
// UTF-16 has there so often (its line ends, spaces and punctuation, Greek
// and Cyrillic), which 8-bit text, read two bytes at a time, has not.
bool TextScorer::Utf16MayBeText(KeyByte key, bool bigEndian) const
{
    static const std::array<bool, 256> plausibleHigh = [] {
        std::array<bool, 256> table {};
        for (int b = 0; b < 256; ++b)
            table[static_cast<std::size_t>(b)] = b <= 0x05 || (b >= 0x20 && b <= 0x22) || b == 0x25 || b == 0x30 ||
                (b >= 0x4e && b <= 0x9f) || (b >= 0xac && b <= 0xd7) || b == 0xff;
        return table;
    }();
    const auto& high = bigEndian ? evenCounts_ : oddCounts_;
    const std::size_t units = size_ / 2;
    std::size_t distinctive = 0;
    for (const int b : {0x00, 0x03, 0x04, 0x30, 0xff})
        distinctive += high[static_cast<std::uint8_t>(b + key)];
    if (units == 0 || distinctive * 10 < units)
        return false;
    std::size_t plausible = 0;
    for (int b = 0; b < 256; ++b) {
        if (plausibleHigh[static_cast<std::size_t>(b)])
            plausible += high[static_cast<std::uint8_t>(b + key)];
    }
    return plausible * 10 >= units * 9 && !UnitsRepeat();
}

bool TextScorer::MayBeText(KeyByte key) const
{
    return EightBitMayBeText(key) || Utf16MayBeText(key, false) || Utf16MayBeText(key, true);
}

TextEvidence TextScorer::Score(KeyByte key) const
{
    TextEvidence best;
    const Unlocked bytes(sample_, size_, key);
    const auto consider = [&](Encoding encoding, const Decoded& decoded) {
        // Markup, which names itself at its start, is often one line.
        if (decoded.characters == 0 || decoded.invalid > decoded.characters * MostInvalidShare ||
            !HasSeparators(decoded) || (!HasLineEnds(decoded) && MarkupKind(decoded) == DataKind::Unknown))
            return;
        // Against bytes drawn at random; a byte order mark is a word of evidence more.
        const double baseline = static_cast<double>(size_ - decoded.repeatedBytes) * std::log(256.0) +
            (decoded.byteOrderMark ? 10 : 0) - decoded.invalid * InvalidSequenceCost;
        std::optional<Model> bestModel;
        for (int model = 0; model < ModelCount; ++model) {
            const bool japanese = model == Japanese || model == JapaneseAmidEnglish;
            if (!Applies(encoding, static_cast<Model>(model)) || (japanese && !IsJapanese(decoded)))
                continue;
            const double score = baseline + ScoreUnder(decoded, static_cast<Model>(model));
            if (score > best.score) {
                best.score = score;
                bestModel = static_cast<Model>(model);
            }
        }
        // The kind is named for the winner only: naming it looks at markup.
        if (bestModel) {
            best.kind = KindOf(encoding, *bestModel, decoded);
            best.hasWords = HasWords(decoded, *bestModel);
        }
    };
    if (EightBitMayBeText(key)) {
        // Bytes of seven bits without escapes read alike in every 8-bit
        // encoding, each byte a character: their histogram is the decoding.
        const std::size_t highOrEscape =
            counts_[static_cast<std::uint8_t>(0x1b + key)] + CountOfRange(counts_, 0x80 + key, 0x80);
        if (highOrEscape == 0) {
            consider(Encoding::Utf8, SevenBitText(counts_, repeatCounts_, bytes));
            return best;
        }
        for (const Encoding encoding :
             {Encoding::Utf8, Encoding::Windows1252, Encoding::ShiftJis, Encoding::EucJp, Encoding::Iso2022Jp}) {
            Decoded decoded;
            switch (encoding) {
            case Encoding::Utf8:
                DecodeUtf8(bytes, &decoded);
                break;
            case Encoding::Windows1252:
                DecodeWindows1252(bytes, &decoded);
                break;
            case Encoding::ShiftJis:
                DecodeShiftJis(bytes, &decoded);
                break;
            case Encoding::EucJp:
                DecodeEucJp(bytes, &decoded);
                break;
            default:
                DecodeIso2022Jp(bytes, &decoded);
                break;
            }
            consider(encoding, decoded);
        }
    }
    for (const bool bigEndian : {false, true}) {
        if (!Utf16MayBeText(key, bigEndian))
            continue;
        Decoded decoded;
        DecodeUtf16(bytes, bigEndian, &decoded);
        consider(bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le, decoded);
    }
    return best;
}

}  // namespace ebo
