// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "WrappedCalls.h"

#include <algorithm>
#include <cerrno>
#include <sys/types.h>

extern "C" {
// With --wrap, calls to read reach __wrap_read, and __real_read reaches the library's read; extern
// "C" keeps these names unmangled.
ssize_t __real_read(int fd, void* buffer, size_t count);
ssize_t __real_write(int fd, const void* buffer, size_t count);
ssize_t __wrap_read(int fd, void* buffer, size_t count);
ssize_t __wrap_write(int fd, const void* buffer, size_t count);
int __real_fsync(int fd);
int __wrap_fsync(int fd);
}

namespace {
ebo::test::SyscallCounts counts;
ebo::test::CallFaults faults;
}  // namespace

ssize_t __wrap_read(int fd, void* buffer, size_t count)
{
    // Counted even when a failure is faked, so a retry after EINTR shows up as two reads.
    ++counts.reads;
    if (faults.interruptedReads > 0) {
        // Each faked failure uses up one: with interruptedReads 2, the third read reaches the real
        // call.
        --faults.interruptedReads;
        errno = EINTR;
        return -1;
    }
    return __real_read(fd, buffer, count);
}

ssize_t __wrap_write(int fd, const void* buffer, size_t count)
{
    ++counts.writes;
    if (faults.interruptedWrites > 0) {
        --faults.interruptedWrites;
        errno = EINTR;
        return -1;
    }
    if (faults.mostBytesPerWrite > 0)
        count = std::min(count, faults.mostBytesPerWrite);
    return __real_write(fd, buffer, count);
}

int __wrap_fsync(int fd)
{
    ++counts.syncs;
    return __real_fsync(fd);
}

namespace ebo::test {

void ResetSyscallCounts() { counts = {}; }
SyscallCounts CurrentSyscallCounts() { return counts; }

InjectedCallFaults::InjectedCallFaults(const CallFaults& injected) { faults = injected; }
// Resets to no faults at all rather than to the faults in force before, so nested objects do not
// restore the outer setting.
InjectedCallFaults::~InjectedCallFaults() { faults = {}; }

}  // namespace ebo::test
