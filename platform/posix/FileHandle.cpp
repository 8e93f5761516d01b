// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/FileHandle.h"
#include "platform/posix/Interrupted.h"

#include <cerrno>
#include <unistd.h>

namespace ebo {

long FileRead(FileHandle handle, void* buffer, std::size_t count)
{
    return static_cast<long>(RetryInterrupted([&] { return ::read(handle, buffer, count); }));
}

long FileWrite(FileHandle handle, const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = RetryInterrupted([&] { return ::write(handle, bytes + done, count - done); });
        if (put < 0)
            return -1;
        done += static_cast<std::size_t>(put);
    }
    return static_cast<long>(done);
}

}  // namespace ebo
