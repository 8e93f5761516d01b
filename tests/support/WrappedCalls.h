// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The read, write and fsync system calls of code linked with
// -Wl,--wrap=read,--wrap=write,--wrap=fsync: counted, and on request made
// to behave as real systems may, interrupted by a signal or taking fewer
// bytes than asked (a pipe, a nearly full disk, NFS).

#include <cstddef>

namespace ebo::test {

struct SyscallCounts {
    long reads = 0;
    long writes = 0;
    long syncs = 0;
};

void ResetSyscallCounts();
SyscallCounts CurrentSyscallCounts();

struct CallFaults {
    int interruptedReads = 0;  // the next this many reads fail with EINTR
    int interruptedWrites = 0;  // the same for writes
    std::size_t mostBytesPerWrite = 0;  // every write takes at most this many; 0: no limit
};

// Until the object goes away.
class InjectedCallFaults {
public:
    explicit InjectedCallFaults(const CallFaults& faults);
    ~InjectedCallFaults();
    InjectedCallFaults(const InjectedCallFaults&) = delete;
    InjectedCallFaults& operator=(const InjectedCallFaults&) = delete;
};

}  // namespace ebo::test
