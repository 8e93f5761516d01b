// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The figures of a progress line, as both programs show them.

#include "common/ProgressFigures.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ebo {
namespace {

TEST(ProgressFigures, MebibytesWithOneDecimal)
{
    EXPECT_EQ(Mebibytes(0), "0.0 MiB");
    EXPECT_EQ(Mebibytes(1024 * 1024), "1.0 MiB");
    EXPECT_EQ(Mebibytes(1024 * 1024 * 3 / 2), "1.5 MiB");
    EXPECT_EQ(Mebibytes(std::uint64_t {5} << 40), "5242880.0 MiB");
}

TEST(ProgressFigures, PercentRoundsDownAndStopsAtAHundred)
{
    struct Case {
        std::uint64_t done;
        std::uint64_t total;
        int percent;
    };
    const Case cases[] = {
        {0, 1, 0},
        {1, 3, 33},
        {199, 200, 99},  // not done yet: never shown as 100
        {200, 200, 100},
        {300, 200, 100},  // a file that grew while read
        {UINT64_MAX - UINT64_MAX / 2, UINT64_MAX, 50},  // no overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(Percent(c.done, c.total), c.percent) << c.done << " of " << c.total;
}

}  // namespace
}  // namespace ebo
