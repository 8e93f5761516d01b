// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/FileHandle.h"
#include "platform/posix/Interrupted.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ebo {

FileHandle FileOpenAt(int folder, const char* name, int flags, mode_t mode)
{
    return RetryInterrupted([&] { return ::openat(folder, name, flags | O_CLOEXEC, mode); });
}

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
