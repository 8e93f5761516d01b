// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Standard input, output and error as a careful command-line program keeps
// them: never closed while it runs, checked when it ends.

#include <cstdio>

namespace ebo {

// Opens any of descriptors 0, 1 and 2 that is closed on /dev/null, in the
// contrary mode (0 write-only, 1 and 2 read-only), as gnulib's stdopen: what
// the program opens later cannot land there, and reading a closed input or
// writing a closed output fails with EBADF instead of passing silently.
// Returns false when that cannot be done.
[[nodiscard]] bool OpenClosedStandardDescriptors();

// Closes a stream by gnulib's close_stream rule: a failure of an earlier
// write, or of the close itself unless the stream was closed from the start
// and nothing was written to it. Returns 0, or EOF with errno set (0 when
// the failure was an earlier one with no errno of its own).
int CloseStream(std::FILE* stream);

}  // namespace ebo
