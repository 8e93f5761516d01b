// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "guess/TextEvidence.h"

#include <algorithm>
#include <cmath>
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

// How likely c is within its class, in nats.
double WithinClass(char32_t c, Class cls)
{
    switch (cls) {
    case Letter:
        return EnglishLetterLog[(c | 0x20) - 'a'] - std::log(2.0);  // either case alike
    case Digit:
        return -std::log(10.0);
    case Punctuation: {
        static const std::array<double, 128> byCharacter = [] {
            std::array<double, 128> table {};
            int next = 0;
            for (int i = 0x21; i < 0x7f; ++i) {
                const bool alphanumeric = (i >= '0' && i <= '9') || ((i | 0x20) >= 'a' && (i | 0x20) <= 'z');
                if (!alphanumeric)
                    table[static_cast<std::size_t>(i)] = AsciiPunctuationLog[next++];
            }
            return table;
        }();
        return byCharacter[c];
    }
    case Hiragana:
        return HiraganaLog[c - 0x3040];
    case Katakana:
        return KatakanaLog[c - 0x30a0];
    case CjkSymbol:
        return c == 0x3001 || c == 0x3002 ? -std::log(3.0) : c == 0x3000 ? -std::log(8.0) : -std::log(100.0);
    case Kanji:
        return c == JisKanji ? -std::log(2965.0) : -std::log(6000.0);
    case RareKanji:
        return -std::log(8000.0);
    case LatinExtra:
        return -std::log(128.0);
    case OtherAlphabet:
        return -std::log(200.0);
    case Symbol:
        return -std::log(500.0);
    case Fullwidth:
        return -std::log(94.0);
    case HalfwidthKana:
        return -std::log(63.0);
    case Hangul:
        return -std::log(2350.0);
    case Rare:
        return -std::log(1000.0);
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
struct Decoded {
    std::array<std::uint32_t, ClassCount> counts {};
    double withinClass = 0;
    std::uint32_t invalid = 0;
    std::uint32_t characters = 0;
    std::uint32_t ideographicPunctuation = 0;  // 、。 and the ideographic space
    bool returnPending = false;
    bool byteOrderMark = false;
    char32_t first[16] = {};  // the first characters after the mark, for markup
    std::size_t firstCount = 0;

    void Add(char32_t c)
    {
        if (c == 0xfeff && characters == 0 && !byteOrderMark) {
            byteOrderMark = true;
            return;
        }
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
        const Class cls = ClassOf(c);
        ++counts[cls];
        if (c >= 0x3000 && c <= 0x3002)
            ++ideographicPunctuation;
        withinClass += WithinClass(c, cls);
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
        const std::size_t length = lead >= 0xc2 && lead < 0xe0 ? 2 : lead >= 0xe0 && lead < 0xf0 ? 3
            : lead >= 0xf0 && lead < 0xf5                                                   ? 4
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
        out->Add(c);
        at += length;
    }
}

void DecodeWindows1252(const Unlocked& bytes, Decoded* out)
{
    for (std::size_t at = 0; at < bytes.Size(); ++at) {
        const std::uint8_t b = bytes[at];
        // Its typographic quotes, dashes and the euro, where Latin-1 has controls.
        out->Add(b >= 0x80 && b < 0xa0 ? (b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9d ? Invalid : 0x2018)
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
                out->Add(JisRare);  // user-defined and IBM extensions
            } else {
                const unsigned row = (lead - (lead <= 0x9f ? 0x81u : 0xc1u)) * 2 + 1 + (trail >= 0x9f ? 1 : 0);
                const unsigned cell = trail >= 0x9f ? trail - 0x9eu : trail - (trail >= 0x80 ? 0x40u : 0x3fu);
                out->Add(FromJis(row, cell));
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
            out->Add(0xff61 + bytes[at + 1] - 0xa1);
        else if (lead == 0x8f)
            out->Add(JisRareKanji);  // JIS X 0212
        else
            out->Add(FromJis(lead - 0xa0u, bytes[at + 1] - 0xa0u));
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
            out->Add(cell > 0x20 && cell < 0x7f ? FromJis(b - 0x20u, cell - 0x20u) : Invalid);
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
            out->Add(c);
            at += 2;
        } else if (c < 0xdc00) {
            if (at + 4 > bytes.Size())
                break;
            const char32_t low = unit(at + 2);
            out->Add(low >= 0xdc00 && low < 0xe000 ? 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00) : Invalid);
            at += low >= 0xdc00 && low < 0xe000 ? 4 : 2;
        } else {
            out->Add(Invalid);
            at += 2;
        }
    }
}

double ScoreUnder(const Decoded& decoded, Model model)
{
    double score = decoded.withinClass;
    for (int cls = 0; cls < ClassCount; ++cls)
        score += decoded.counts[static_cast<std::size_t>(cls)] * std::log(Shares[model][static_cast<std::size_t>(cls)]);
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

bool IsJapanese(const Decoded& decoded)
{
    const std::uint32_t kana = decoded.counts[Hiragana] + decoded.counts[Katakana];
    const std::uint32_t japanese = kana + decoded.counts[Kanji] + decoded.counts[RareKanji] +
        decoded.counts[CjkSymbol] + decoded.counts[Fullwidth];
    return kana >= 2 && kana * 10 >= japanese;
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
    if (const DataKind markup = MarkupKind(decoded); markup != DataKind::Unknown && model != Japanese && model != JapaneseAmidEnglish)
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

// Control bytes that no 8-bit text holds; ESC belongs to ISO-2022-JP.
bool IsForbiddenByte(int b) { return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1b) || b == 0x7f; }

}  // namespace

TextScorer::TextScorer(const std::uint8_t* sample, std::size_t size)
    : sample_(sample)
    , size_(std::min(size, TextSampleSize))
{
    for (std::size_t at = 0; at < size_; ++at) {
        ++counts_[sample_[at]];
        ++(at % 2 ? oddCounts_ : evenCounts_)[sample_[at]];
    }
}

bool TextScorer::EightBitMayBeText(KeyByte key) const
{
    std::size_t forbidden = 0;
    for (int b = 0; b < 0x20; ++b) {
        if (IsForbiddenByte(b))
            forbidden += counts_[static_cast<std::uint8_t>(b + key)];
    }
    forbidden += counts_[static_cast<std::uint8_t>(0x7f + key)];
    return forbidden <= size_ / 1000;
}

// Text in UTF-16 has few values in its high bytes: 0 for Latin-1, 0x30 for
// kana, a band for kanji ...
bool TextScorer::Utf16MayBeText(KeyByte key, bool bigEndian) const
{
    const auto& high = bigEndian ? evenCounts_ : oddCounts_;
    std::size_t plausible = 0;
    std::size_t all = 0;
    for (int b = 0; b < 256; ++b) {
        const std::uint32_t count = high[static_cast<std::uint8_t>(b + key)];
        all += count;
        if (b <= 0x05 || (b >= 0x20 && b <= 0x22) || b == 0x25 || b == 0x30 || (b >= 0x4e && b <= 0x9f) ||
            (b >= 0xac && b <= 0xd7) || b == 0xff)
            plausible += count;
    }
    return all > 0 && plausible * 10 >= all * 9;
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
        if (decoded.characters == 0 || decoded.invalid > decoded.characters * MostInvalidShare ||
            !HasSeparators(decoded))
            return;
        // Against bytes drawn at random; a byte order mark is a word of evidence more.
        const double baseline = static_cast<double>(size_) * std::log(256.0) + (decoded.byteOrderMark ? 10 : 0) -
            decoded.invalid * InvalidSequenceCost;
        for (int model = 0; model < ModelCount; ++model) {
            const bool japanese = model == Japanese || model == JapaneseAmidEnglish;
            if (!Applies(encoding, static_cast<Model>(model)) || (japanese && !IsJapanese(decoded)))
                continue;
            const double score = baseline + ScoreUnder(decoded, static_cast<Model>(model));
            if (score > best.score)
                best = {KindOf(encoding, static_cast<Model>(model), decoded), score};
        }
    };
    if (EightBitMayBeText(key)) {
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
