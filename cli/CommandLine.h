// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// ebo-cli's arguments: a command (lock or unlock), options anywhere, files.

#include "base/Shift.h"
#include "platform/FileHandle.h"

#include <optional>
#include <string>
#include <vector>

namespace ebo {

struct CommandLine {
    enum class Action { Shift, Guess, Help, Version };

    Action action = Action::Shift;
    ShiftDirection direction = ShiftDirection::Lock;
    KeyByte key = 0;
    bool force = false;
    bool sync = false;  // new files and their folder onto the disk before exit
    bool toStandardOutput = false;  // -c, or -o naming standard output
    bool verbose = false;
    bool recursive = false;  // the regular files below each folder named
    bool keyGiven = false;
    bool guessEachKey = false;  // unlock -k guess: each file with the key it was locked with
    std::optional<std::string> output;  // -o other than standard output
    std::optional<FileHandle> outputStream;  // the open stream that output names, if it names one
    std::vector<std::string> files;  // empty: standard input
};

// The name that stands for standard input as a FILE and standard output
// after -o.
inline constexpr const char* StandardStreamName = "-";

// -k guess: the key of each file found from its content.
inline constexpr const char* GuessKeyWord = "guess";

// Fills line from argv; returns a usage error message, or an empty string.
[[nodiscard]] std::string ParseCommandLine(int argc, char* argv[], CommandLine* line);

}  // namespace ebo
