// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// ebo's own command line: --help, --version, --, and a FILE. Read once
// before the application object exists, which needs a display that --help
// must not, and once after, when Qt has taken its own options (-platform,
// -style ...) out of argv.

#include <optional>
#include <string>
#include <vector>

#include "base/Shift.h"

namespace ebo {

struct WindowOptions {
    enum class Action { Open, Help, Version, UsageError, NoDisplay };
    Action action = Action::Open;
    std::optional<std::string> file;  // as given, bytes
    // --lock or --unlock: the files to run that command with, as if dropped
    // on its button.
    std::optional<ShiftDirection> command;
    std::vector<std::string> commandFiles;
    const char* error = nullptr;  // for UsageError: what was wrong, in English, with a '%s'
    std::string errorWord;  // for the '%s': the word that was wrong
};

// qtOptionsTaken: whether Qt has taken its options out of argv already;
// before that, an option ebo does not know may be Qt's and is passed over.
WindowOptions ReadWindowOptions(int argc, const char* const argv[], bool qtOptionsTaken);

// Prints the help, the version or the usage error; returns the exit status.
// Whether the window has somewhere to open: a display named in the
// environment, or a Qt platform chosen (-platform, QT_QPA_PLATFORM).
bool DisplayGiven(int argc, const char* const argv[]);

int Answer(const WindowOptions& options);

}  // namespace ebo
