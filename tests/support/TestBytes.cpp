// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "support/TestBytes.h"

#include <string>

namespace ebo::test {

Bytes PatternBytes(std::size_t count)
{
    Bytes bytes(count);
    // A fixed nonzero seed gives the same bytes on every run, and xorshift steps never reach a
    // zero state.
    std::uint32_t state = 2463534242u;
    for (auto& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Each byte is the low 8 bits of the state after one step.
        byte = static_cast<std::uint8_t>(state);
    }
    return bytes;
}

Bytes AllByteValues()
{
    Bytes bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

Bytes Shifted(Bytes bytes, int delta)
{
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(byte + delta);
    return bytes;
}

Bytes EnglishText()
{
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "It hides a file's contents from a casual look and nothing more: anyone can undo it by trying "
                "all 256 keys, so it is not encryption. A replaced file is on the disk before it is replaced.\n";
    return Bytes(text.begin(), text.end());
}

}  // namespace ebo::test
