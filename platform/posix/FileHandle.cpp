// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/FileHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ebo {

FileHandle FileOpenRead(const char* name)
{
    FileHandle handle;
    do {
        handle = ::open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    } while (handle < 0 && errno == EINTR);
    return handle;
}

long FileRead(FileHandle handle, void* buffer, std::size_t count)
{
    ssize_t got;
    do {
        got = ::read(handle, buffer, count);
    } while (got < 0 && errno == EINTR);
    return static_cast<long>(got);
}

long FileWrite(FileHandle handle, const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(handle, bytes + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<std::size_t>(put);
    }
    return static_cast<long>(done);
}

}  // namespace ebo
