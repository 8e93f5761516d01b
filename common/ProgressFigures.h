// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// How both programs put progress in figures.

#include <cstdint>
#include <string>

namespace ebo {

// "12.3 MiB": binary megabytes, one decimal.
std::string Mebibytes(std::uint64_t bytes);

// done as whole per cent of total, rounded down and never above 100; total
// must not be 0.
int Percent(std::uint64_t done, std::uint64_t total);

}  // namespace ebo
