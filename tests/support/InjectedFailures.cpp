// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "support/InjectedFailures.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

extern "C" {
// With --wrap, these names bind to the libc functions themselves, so the wrappers can still reach
// them.
int __real_unlinkat(int folder, const char* name, int flags);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
}

namespace ebo::test {
namespace {

// Armed errno values, one per call; 0 means calls pass through.
std::atomic<int> unlinkatError {0};
std::atomic<int> renameat2Error {0};

// Takes the armed error, if any, so that it fails one call only.
bool Injected(std::atomic<int>& armed)
{
    // Reading and clearing in one atomic step lets only one call see the error, even with callers
    // on several threads.
    const int error = armed.exchange(0);
    if (error == 0)
        return false;
    errno = error;
    return true;
}

}  // namespace

void FailNextCall(InjectedCall call, int error)
{
    (call == InjectedCall::Unlinkat ? unlinkatError : renameat2Error) = error;
}

}  // namespace ebo::test

extern "C" {

int __wrap_unlinkat(int folder, const char* name, int flags)
{
    // Fails with errno set and never calls the real function, so nothing on disk changes.
    return ebo::test::Injected(ebo::test::unlinkatError) ? -1 : __real_unlinkat(folder, name, flags);
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    return ebo::test::Injected(ebo::test::renameat2Error) ? -1
                                                          : __real_renameat2(fromFolder, from, toFolder, to, flags);
}
}
