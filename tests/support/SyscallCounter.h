// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Counts the read, write and fsync system calls made by code linked with
// -Wl,--wrap=read,--wrap=write,--wrap=fsync.

namespace ebo::test {

struct SyscallCounts {
    long reads = 0;
    long writes = 0;
    long syncs = 0;
};

void ResetSyscallCounts();
SyscallCounts CurrentSyscallCounts();

}  // namespace ebo::test
