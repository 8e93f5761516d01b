// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Contents for tests, made in memory: plain C++, for either platform.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ebo::test {

using Bytes = std::vector<std::uint8_t>;

// count bytes of a fixed pseudo-random pattern.
Bytes PatternBytes(std::size_t count);

// Every byte value 0..255, in order.
Bytes AllByteValues();

// Every byte plus delta, modulo 256: what locking with the key delta gives.
Bytes Shifted(Bytes bytes, int delta);

// A few lines of English, as the key finder tells them.
Bytes EnglishText();

}  // namespace ebo::test
