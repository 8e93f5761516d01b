// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cipher/FileStart.h"

#include "platform/posix/Interrupted.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace ebo {

std::optional<FileStart> StartOfRegularFile(int input, std::size_t most, int* error)
{
    *error = 0;
    struct stat info { };
    if (::fstat(input, &info) != 0) {
        *error = errno;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    // A small file's few bytes only: a whole sample's buffer would cost
    // more than the unlock of such a file.
    std::vector<std::uint8_t> start(std::min(most, static_cast<std::size_t>(info.st_size)));
    const ssize_t got = RetryInterrupted([&] { return ::pread(input, start.data(), start.size(), 0); });
    if (got < 0) {
        *error = errno;
        return std::nullopt;
    }
    start.resize(static_cast<std::size_t>(got));
    return FileStart {std::move(start), static_cast<std::uint64_t>(info.st_size)};
}

}  // namespace ebo
