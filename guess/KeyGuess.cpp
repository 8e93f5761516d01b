// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "guess/KeyGuess.h"

#include "platform/posix/Interrupted.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <magic.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ebo {
namespace {

#include "guess/TextModels.inc"

struct TextModel {
    DataKind kind;
    const double* logFrequency;
};
constexpr TextModel TextModels[] = {
    {DataKind::EnglishText, EnglishLogFrequency},
    {DataKind::JapaneseTextUtf8, JapaneseUtf8LogFrequency},
    {DataKind::JapaneseTextShiftJis, JapaneseShiftJisLogFrequency},
    {DataKind::JapaneseTextEucJp, JapaneseEucJpLogFrequency},
};

// Programs, libraries and most binary formats hold many zero bytes; beyond
// that, nothing is assumed of them.
constexpr double BinaryZeroShare = 0.10;

// A format's signature at the start of a file, four bytes or more, so that
// it cannot match by chance; Any matches every byte.
constexpr int Any = -1;
struct Signature {
    DataKind kind;
    std::initializer_list<int> bytes;
};
const Signature Signatures[] = {
    {DataKind::Png, {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}},
    {DataKind::Jpeg, {0xff, 0xd8, 0xff, 0xe0, Any, Any, 'J', 'F', 'I', 'F', 0}},
    {DataKind::Jpeg, {0xff, 0xd8, 0xff, 0xe1, Any, Any, 'E', 'x', 'i', 'f', 0}},
    {DataKind::Gif, {'G', 'I', 'F', '8', Any, 'a'}},
    {DataKind::Pdf, {'%', 'P', 'D', 'F', '-'}},
    {DataKind::Zip, {'P', 'K', 3, 4}},
    {DataKind::Xz, {0xfd, '7', 'z', 'X', 'Z', 0}},
    {DataKind::Ogg, {'O', 'g', 'g', 'S', 0}},
    {DataKind::Elf, {0x7f, 'E', 'L', 'F'}},
    {DataKind::Font, {0, 1, 0, 0, 0}},
    {DataKind::Font, {'O', 'T', 'T', 'O', 0}},
    {DataKind::Font, {'w', 'O', 'F', 'F'}},
    {DataKind::Font, {'w', 'O', 'F', '2'}},
    {DataKind::Xml, {'<', '?', 'x', 'm', 'l', ' '}},
    {DataKind::Xml, {'<', 's', 'v', 'g', ' '}},
    {DataKind::Html, {'<', '!', 'D', 'O', 'C', 'T', 'Y', 'P', 'E', ' '}},
    {DataKind::Html, {'<', '!', 'd', 'o', 'c', 't', 'y', 'p', 'e', ' '}},
};
// gzip's own three bytes are too few; its header's flags, extra flags and
// system fields, which allow only some values, make up the rest.
bool GzipHeaderMatches(const std::uint8_t* locked, std::size_t size, KeyByte key)
{
    if (size < 10)
        return false;
    const auto at = [&](std::size_t index) { return static_cast<std::uint8_t>(locked[index] - key); };
    const int extraFlags = at(8);
    const int system = at(9);
    return at(0) == 0x1f && at(1) == 0x8b && at(2) == 8 && at(3) < 0x20 &&
        (extraFlags == 0 || extraFlags == 2 || extraFlags == 4) && (system <= 13 || system == 255);
}

// What a signature adds to a key's score, in nats per byte: more than text
// or byte models can tell two keys apart by.
constexpr double SignatureWeight = 3.0;

// How sharply the scores are turned into confidences.
constexpr double ConfidenceSharpness = 10.0;
constexpr std::size_t FewestBytes = 32;
constexpr std::size_t CandidatesKept = 3;

struct Scored {
    KeyByte key;
    DataKind kind;
    double score;
};

bool SignatureMatches(const Signature& signature, const std::uint8_t* locked, std::size_t size, KeyByte key)
{
    if (signature.bytes.size() > size)
        return false;
    std::size_t at = 0;
    for (const int expected : signature.bytes) {
        if (expected != Any && static_cast<std::uint8_t>(locked[at] - key) != expected)
            return false;
        ++at;
    }
    return true;
}

// The least margin by which the best key must lead to stand out: the
// noise of the byte models shrinks as the sample grows.
double MarginNeeded(std::size_t size) { return std::max(0.25, 8.0 / std::sqrt(static_cast<double>(size))); }

Scored Score(const std::array<double, 256>& share, const std::uint8_t* locked, std::size_t size, KeyByte key)
{
    // Under key, the unlocked value v was the locked value v + key.
    const auto shareOf = [&](int value) { return share[static_cast<std::uint8_t>(value + key)]; };
    Scored best {key, DataKind::Unknown, 0};
    const double zeros = shareOf(0);
    best.score = zeros * std::log(BinaryZeroShare) + (1 - zeros) * std::log((1 - BinaryZeroShare) / 255);
    for (const TextModel& model : TextModels) {
        double score = 0;
        for (int value = 0; value < 256; ++value)
            score += shareOf(value) * model.logFrequency[value];
        if (score > best.score)
            best = {key, model.kind, score};
    }
    for (const Signature& signature : Signatures) {
        if (SignatureMatches(signature, locked, size, key)) {
            best.kind = signature.kind;
            best.score += SignatureWeight;
            return best;
        }
    }
    if (GzipHeaderMatches(locked, size, key)) {
        best.kind = DataKind::Gzip;
        best.score += SignatureWeight;
    }
    return best;
}

// libmagic, the file command's library, names what the byte models cannot,
// for the few best keys only: it is slow, and a match of two bytes fools it.
// Its database is loaded once.
std::string MediaTypeByLibmagic(const std::uint8_t* locked, std::size_t size, KeyByte key)
{
    static const magic_t cookie = [] {
        const magic_t opened = ::magic_open(MAGIC_MIME_TYPE | MAGIC_ERROR);
        if (opened && ::magic_load(opened, nullptr) != 0) {
            ::magic_close(opened);
            return magic_t {};
        }
        return opened;
    }();
    if (!cookie)
        return {};
    std::vector<std::uint8_t> unlocked(locked, locked + size);
    ShiftBytes(unlocked.data(), unlocked.size(), key, ShiftDirection::Unlock);
    const char* type = ::magic_buffer(cookie, unlocked.data(), unlocked.size());
    return type && std::string(type) != "application/octet-stream" ? type : std::string();
}

// How often each byte value comes in the sample.
std::array<double, 256> Shares(const std::uint8_t* locked, std::size_t size)
{
    std::array<std::uint32_t, 256> count {};
    for (std::size_t at = 0; at < size; ++at)
        ++count[locked[at]];
    std::array<double, 256> share {};
    const double each = 1.0 / static_cast<double>(size);
    for (std::size_t value = 0; value < share.size(); ++value)
        share[value] = count[value] * each;
    return share;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> StartOfRegularFile(int input, int* error)
{
    *error = 0;
    struct stat info { };
    if (::fstat(input, &info) != 0) {
        *error = errno;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    // A small file's few bytes only: a whole sample's buffer would cost
    // more than the unlock of such a file.
    std::vector<std::uint8_t> start(std::min(GuessSampleSize, static_cast<std::size_t>(info.st_size)));
    const ssize_t got = RetryInterrupted([&] { return ::pread(input, start.data(), start.size(), 0); });
    if (got < 0) {
        *error = errno;
        return std::nullopt;
    }
    start.resize(static_cast<std::size_t>(got));
    return start;
}

KeyGuess GuessKey(const std::uint8_t* locked, std::size_t size)
{
    size = std::min(size, GuessSampleSize);
    KeyGuess guess;
    if (size < FewestBytes)
        return guess;
    const std::array<double, 256> share = Shares(locked, size);

    std::vector<Scored> scored;
    for (int key = 0; key < 256; ++key)
        scored.push_back(Score(share, locked, size, static_cast<KeyByte>(key)));
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });

    double total = 0;
    for (const Scored& candidate : scored)
        total += std::exp(ConfidenceSharpness * (candidate.score - scored.front().score));
    for (std::size_t i = 0; i < CandidatesKept; ++i) {
        const double confidence = std::exp(ConfidenceSharpness * (scored[i].score - scored.front().score)) / total;
        guess.candidates.push_back(
            {scored[i].key, scored[i].kind,
             scored[i].kind == DataKind::Unknown ? MediaTypeByLibmagic(locked, size, scored[i].key) : std::string(),
             confidence});
    }
    guess.told = scored[0].score - scored[1].score >= MarginNeeded(size);
    return guess;
}

std::optional<KeyCandidate> BetterKey(const std::uint8_t* locked, std::size_t size, KeyByte key)
{
    size = std::min(size, GuessSampleSize);
    if (size < FewestBytes || Score(Shares(locked, size), locked, size, key).kind != DataKind::Unknown)
        return std::nullopt;
    const KeyGuess guess = GuessKey(locked, size);
    const KeyCandidate& best = guess.candidates.front();
    if (!guess.told || best.key == key || best.kind == DataKind::Unknown)
        return std::nullopt;
    return best;
}

}  // namespace ebo
