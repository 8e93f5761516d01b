// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// A signal that is caught (ebo's own, or a debugger's) may interrupt a
// system call before it has done anything; the call is then simply made
// again. Never for close(): on Linux the descriptor is gone even then.

#include <cerrno>

namespace ebo {

template <typename Call> auto RetryInterrupted(Call call) -> decltype(call())
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

}  // namespace ebo
