// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The formats a locked file may be, told by their headers: not their magic
// bytes alone, which a few bytes of anything match by chance, but the
// fields around them that only a real header has (a size that matches the
// file, offsets inside it, reserved zeros, a second header where the first
// says it is, a checksum).

#include "guess/DataKind.h"

#include "base/Shift.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ebo {

struct SignatureMatch {
    KeyByte key;
    DataKind kind;
};

// Every key under which the start of a locked file is a known format's
// header. sample: the file's first bytes; fileSize: its whole size, 0 when
// it is not known (a pipe).
std::vector<SignatureMatch> FindSignatures(const std::uint8_t* sample, std::size_t size, std::uint64_t fileSize);

}  // namespace ebo
