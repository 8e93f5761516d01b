// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "common/ProgressFigures.h"

#include <cassert>
#include <cstdio>

namespace ebo {

std::string Mebibytes(std::uint64_t bytes)
{
    constexpr double MiB = 1024.0 * 1024.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / MiB);
    return text;
}

int Percent(std::uint64_t done, std::uint64_t total)
{
    assert(total > 0);
    if (done >= total)
        return 100;
    // done * 100 could overflow for the largest sizes; a long double cannot.
    return static_cast<int>(100.0L * static_cast<long double>(done) / static_cast<long double>(total));
}

}  // namespace ebo
