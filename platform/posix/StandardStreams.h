// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The standard descriptors on POSIX, which may be closed when the program starts.

#include "platform/StandardStreams.h"

namespace ebo {

// Opens any of descriptors 0, 1 and 2 that is closed on /dev/null, in the
// contrary mode (0 write-only, 1 and 2 read-only), as gnulib's stdopen: what
// the program opens later cannot land there, and reading a closed input or
// writing a closed output fails with EBADF instead of passing silently.
// Returns false when that cannot be done.
[[nodiscard]] bool OpenClosedStandardDescriptors();

}  // namespace ebo
