// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string_view>

namespace ebo {

// Lone surrogates are no UTF-8; WTF-8, which keeps Windows names whole,
// has them.
enum class Surrogates { Refused, Allowed };

// The length of the valid UTF-8 sequence at text[at], or 0; codePoint the
// character it encodes.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t* codePoint,
                           Surrogates surrogates = Surrogates::Refused);

}  // namespace ebo
