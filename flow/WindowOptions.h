// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The window's own command line, the same on every platform: --help,
// --version, --, a FILE, and --lock or --unlock with FILEs.

#include "base/Shift.h"

#include <optional>
#include <string>
#include <vector>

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

// frameworkOptionsTaken: whether the window framework has taken its own
// options out of argv already (Qt's -platform, -style ...); before that, an
// option ebo does not know may be the framework's and is passed over.
WindowOptions ReadWindowOptions(int argc, const char* const argv[], bool frameworkOptionsTaken);

}  // namespace ebo
