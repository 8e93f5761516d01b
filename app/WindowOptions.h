// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// ebo's own command line on Qt: read once before the application object
// exists, which needs a display that --help must not, and once after, when
// Qt has taken its own options (-platform, -style ...) out of argv.

#include "flow/WindowOptions.h"

namespace ebo {

// Whether the window has somewhere to open: a display named in the
// environment, or a Qt platform chosen (-platform, QT_QPA_PLATFORM).
bool DisplayGiven(int argc, const char* const argv[]);

// Prints the help, the version or the usage error; returns the exit status.
int Answer(const WindowOptions& options);

}  // namespace ebo
