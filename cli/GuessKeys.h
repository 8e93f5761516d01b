// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// ebo-cli guess: the forgotten key of each locked file, or that it cannot
// be told.

#include "cli/CommandLine.h"
#include "guess/KeyGuess.h"

namespace ebo {

// A kind of data in the user's language.
const char* KindName(DataKind kind);

// Prints "FILE: KEY (kind)" for each file, with the next candidates under
// -v; true when every key was told.
[[nodiscard]] bool GuessKeys(const CommandLine& line);

}  // namespace ebo
