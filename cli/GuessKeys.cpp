// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/GuessKeys.h"

#include "base/Format.h"
#include "cipher/ShiftFile.h"
#include "cli/TerminalText.h"
#include "guess/KeyGuess.h"
#include "platform/FileHandle.h"
#include "platform/Language.h"
#include "platform/NameResolution.h"
#include "platform/StandardStreams.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace ebo {

// Looks up the English name of the kind and passes it through the translation lookup `_`.
const char* KindName(DataKind kind) { return _(EnglishKindName(kind)); }

namespace {

// Up to GuessSampleSize bytes from the start; a pipe may give them in pieces.
bool ReadSample(FileHandle input, std::vector<std::uint8_t>* sample, int* error)
{
    sample->resize(GuessSampleSize);
    std::size_t got = 0;
    while (got < sample->size()) {
        // Reads only what is still missing, since a pipe may return fewer bytes than asked; a
        // negative count is a failure with its system error kept, and zero is the end of input.
        const long count = FileRead(input, sample->data() + got, sample->size() - got);
        if (count < 0) {
            *error = LastSystemError();
            return false;
        }
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    // A file shorter than GuessSampleSize leaves a shorter sample, and an empty input an empty
    // one; neither is an error here.
    sample->resize(got);
    return true;
}

std::string Candidate(const KeyCandidate& candidate)
{
    return std::to_string(candidate.key) + " (" + KindName(candidate.kind) + ")";
}

std::string ConfidenceText(double confidence)
{
    // The confidence is a fraction: 0.876 becomes lround(87.6) = 88, shown as "88%".
    return std::to_string(static_cast<int>(std::lround(confidence * 100))) + "%";
}

bool GuessOne(const std::string& name, bool verbose)
{
    const bool standardInput = name == StandardStreamName;
    const std::string shown = standardInput ? _("standard input") : PrintableName(name);
    UniqueFile opened;
    FileHandle input = StandardInput();
    std::uint64_t fileSize = 0;  // unknown for a pipe
    if (!standardInput) {
        ResolveFailure failure;
        opened.Reset(OpenForReading(name, &failure));
        if (!opened.Valid()) {
            Complain(CliFailureMessage(FromResolveFailure(failure, ShiftFailure::OpenSource), shown, {}));
            return false;
        }
        input = opened.Get();
        // A FIFO or device is not read: the bytes it gives would be gone.
        FileInfo info {};
        if (!DescribeFile(input, &info) || !IsRegularFile(info)) {
            Complain(Format(_("'%s' is not a regular file: its key is not guessed"), shown));
            return false;
        }
        fileSize = RegularFileSize(info);
    } else if (FileInfo info {}; DescribeFile(input, &info)) {
        fileSize = RegularFileSize(info);
    }
    std::vector<std::uint8_t> sample;
    if (int error = 0; !ReadSample(input, &sample, &error)) {
        Complain(Format(_("cannot read '%s'"), shown) + ": " + SystemReason(error));
        return false;
    }
    const KeyGuess guess = GuessKey(sample.data(), sample.size(), fileSize);
    std::string line = shown + ": ";
    if (guess.told)
        line += Candidate(guess.candidates.front());
    else
        line += _("the key cannot be told");
    // Under -v every candidate is listed with its confidence, even when no key could be told.
    if (verbose && !guess.candidates.empty()) {
        line += " [";
        for (std::size_t i = 0; i < guess.candidates.size(); ++i)
            line +=
                (i ? ", " : "") + Candidate(guess.candidates[i]) + " " + ConfidenceText(guess.candidates[i].confidence);
        line += "]";
    }
    WriteText(stdout, line + "\n");
    // A file whose key cannot be told counts as a failure, so the run exits with 1.
    return guess.told;
}

}  // namespace

bool GuessKeys(const CommandLine& line)
{
    if (line.files.empty())
        return GuessOne(StandardStreamName, line.verbose);
    bool allTold = true;
    for (const std::string& file : line.files)
        allTold = GuessOne(file, line.verbose) && allTold;
    return allTold;
}

}  // namespace ebo
