// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

// Names as the window shows them, whatever bytes they are.

#include "common/ShownName.h"

#include <gtest/gtest.h>

namespace ebo {
namespace {

TEST(ShownName, ShowsEveryNameReadableOnOneLine)
{
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"UTF-8 as it is", "テスト.txt", "テスト.txt"},
        {"Shift_JIS from an old archive", "\x83\x65\x83X\x83g.txt", "テスト.txt"},
        {"half-width katakana in Shift_JIS", "\xc3\xbd\xc4.txt", "ﾃｽﾄ.txt"},
        {"neither: the bytes that are not UTF-8 escaped", "a\xff\xfe.txt", "a\\xff\\xfe.txt"},
        {"a line end", "two\nlines", "two\\nlines"},
        {"an escape", "a\x1b[31m", "a\\x1b[31m"},
    };
    for (const auto& [what, name, shown] : cases)
        EXPECT_EQ(ShownName(name), shown) << what;
}

}  // namespace
}  // namespace ebo
