// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cipher/FileStart.h"

#include "platform/FileHandle.h"

#include <algorithm>

namespace ebo {

std::optional<FileStart> StartOfRegularFile(FileHandle input, std::size_t most, int* error)
{
    *error = 0;
    FileInfo info {};
    if (!DescribeFile(input, &info)) {
        *error = LastSystemError();
        return std::nullopt;
    }
    if (!IsRegularFile(info))
        return std::nullopt;
    // A small file's few bytes only: a whole sample's buffer would cost
    // more than the unlock of such a file.
    const std::uint64_t size = RegularFileSize(info);
    std::vector<std::uint8_t> start(static_cast<std::size_t>(std::min<std::uint64_t>(most, size)));
    const long got = FileReadAtStart(input, start.data(), start.size());
    if (got < 0) {
        *error = LastSystemError();
        return std::nullopt;
    }
    start.resize(static_cast<std::size_t>(got));
    return FileStart {std::move(start), size};
}

}  // namespace ebo
