// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Low-level file handles: small integers, -1 on failure with errno set.
// Binary and unbuffered; interrupted calls are retried. UniqueFd closes them.

#include <cstddef>
#include <sys/types.h>

namespace ebo {

using FileHandle = int;

// Opens name in the open folder (AT_FDCWD: the current one), close-on-exec;
// an open that a signal interrupts is made again.
[[nodiscard]] FileHandle FileOpenAt(int folder, const char* name, int flags, mode_t mode = 0);

// Bytes placed at the start of buffer (0 at the end), or -1 (one read).
[[nodiscard]] long FileRead(FileHandle handle, void* buffer, std::size_t count);

// Writes all count bytes, in as many writes as it takes; returns count, or
// -1 when any of them could not be written (disk full, file-size limit).
[[nodiscard]] long FileWrite(FileHandle handle, const void* buffer, std::size_t count);

}  // namespace ebo
