// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/FileHandle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ebo {

// The first bytes of an open regular file, at most most of them, read
// without moving its offset, and its size; none for a FIFO, a pipe or a
// terminal, whose bytes could not be read twice, or, with *error set, when
// it cannot be read.
struct FileStart {
    std::vector<std::uint8_t> bytes;
    std::uint64_t fileSize = 0;
};
std::optional<FileStart> StartOfRegularFile(FileHandle input, std::size_t most, int* error);

}  // namespace ebo
