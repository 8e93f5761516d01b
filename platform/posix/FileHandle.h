// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Descriptors opened relative to a folder, as the POSIX layer resolves names.

#include "platform/FileHandle.h"

#include <sys/types.h>

namespace ebo {

// Opens name in the open folder (AT_FDCWD: the current one), close-on-exec;
// an open that a signal interrupts is made again.
[[nodiscard]] FileHandle FileOpenAt(int folder, const char* name, int flags, mode_t mode = 0);

}  // namespace ebo
