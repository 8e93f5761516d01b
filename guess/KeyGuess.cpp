// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "guess/KeyGuess.h"

#include "guess/Signatures.h"
#include "guess/TextEvidence.h"

#include <algorithm>
#include <cmath>

namespace ebo {
namespace {

// Below this, too few bytes to tell anything.
constexpr std::size_t FewestBytes = 32;
// Text evidence, in nats: the least a told key must have, and the least by
// which it must lead every other key.
constexpr double LeastTextScore = 40;
constexpr double LeastLead = 25;
// How sharply a lead over what is needed becomes a confidence.
constexpr double ConfidenceScale = 5;
// A signature is evidence no text comes near.
constexpr double SignatureScore = 1e9;
// The likeliest typing slips: the keys around the one typed.
constexpr int NearbyKeys = 8;

struct Evidence {
    KeyByte key;
    DataKind kind;
    double score;
    bool tellsKey;  // false for text without words: it only outranks
};

// Every key with any evidence, the strongest first.
std::vector<Evidence> EvidenceOfEachKey(const std::vector<SignatureMatch>& signatures, const TextScorer& text)
{
    std::vector<Evidence> found;
    for (const SignatureMatch& match : signatures)
        found.push_back({match.key, match.kind, SignatureScore, true});
    for (int key = 0; key < 256; ++key) {
        if (!text.MayBeText(static_cast<KeyByte>(key)))
            continue;
        const TextEvidence evidence = text.Score(static_cast<KeyByte>(key));
        if (evidence.IsText() && evidence.score > 0)
            found.push_back({static_cast<KeyByte>(key), evidence.kind, evidence.score, evidence.hasWords});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Evidence& a, const Evidence& b) { return a.score > b.score; });
    // One entry a key, its strongest.
    std::vector<Evidence> each;
    for (const Evidence& evidence : found) {
        if (std::none_of(each.begin(), each.end(), [&](const Evidence& e) { return e.key == evidence.key; }))
            each.push_back(evidence);
    }
    return each;
}

// The key told, if any, and the likeliest others.
KeyGuess GuessFrom(const std::vector<SignatureMatch>& signatures, const TextScorer& text)
{
    KeyGuess guess;
    const std::vector<Evidence> evidence = EvidenceOfEachKey(signatures, text);
    if (evidence.empty())
        return guess;

    // The lead that remains over what is needed; told when it is not negative.
    const Evidence& best = evidence.front();
    const double second = evidence.size() > 1 ? evidence[1].score : 0;
    double lead = best.score - second - LeastLead;
    if (best.score < SignatureScore)
        lead = std::min(lead, best.tellsKey ? best.score - LeastTextScore : -LeastTextScore);
    guess.told = lead >= 0;

    const double bestConfidence = 1 / (1 + std::exp(-std::min(lead, 700.0) / ConfidenceScale));
    double othersWeight = 0;
    for (std::size_t i = 1; i < evidence.size(); ++i)
        othersWeight += std::exp(std::max(evidence[i].score - best.score, -700.0));
    for (std::size_t i = 0; i < evidence.size() && i < 3; ++i) {
        const double confidence = i == 0
            ? bestConfidence
            : (1 - bestConfidence) * std::exp(std::max(evidence[i].score - best.score, -700.0)) / othersWeight;
        guess.candidates.push_back({evidence[i].key, evidence[i].kind, confidence});
    }
    return guess;
}

}  // namespace

KeyGuess GuessKey(const std::uint8_t* locked, std::size_t size, std::uint64_t fileSize)
{
    size = std::min(size, GuessSampleSize);
    if (size < FewestBytes)
        return {};
    return GuessFrom(FindSignatures(locked, size, fileSize), TextScorer(locked, size));
}

KeyCheck CheckKey(const std::uint8_t* locked, std::size_t size, std::uint64_t fileSize, KeyByte key)
{
    size = std::min(size, GuessSampleSize);
    KeyCheck check;
    if (size < FewestBytes)
        return check;
    // Most unlocks: the typed key gives a known format, or text that leads
    // every nearby key, a slip of a finger away, while no other key gives
    // a format.
    const std::vector<SignatureMatch> signatures = FindSignatures(locked, size, fileSize);
    for (const SignatureMatch& match : signatures) {
        if (match.key == key)
            return check;
    }
    const TextScorer text(locked, size);
    const TextEvidence typed = signatures.empty() && text.MayBeText(key) ? text.Score(key) : TextEvidence {};
    if (typed.IsText() && typed.hasWords && typed.score >= LeastTextScore) {
        bool leads = true;
        for (int offset = -NearbyKeys; offset <= NearbyKeys && leads; ++offset) {
            const auto nearby = static_cast<KeyByte>(key + offset);
            if (offset != 0 && text.MayBeText(nearby))
                leads = text.Score(nearby).score < typed.score - LeastLead;
        }
        if (leads)
            return check;
    }
    const KeyGuess guess = GuessFrom(signatures, text);
    if (!guess.told || guess.candidates.front().key == key)
        return check;
    if (guess.candidates.front().key == 0) {
        check.readableAsItIs = true;
        check.readableKind = guess.candidates.front().kind;
    } else {
        check.better = guess.candidates.front();
    }
    return check;
}

}  // namespace ebo
