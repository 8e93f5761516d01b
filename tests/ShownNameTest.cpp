// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

// Names as the window shows them, whatever bytes they are.

#include "common/ShownName.h"
#include "platform/Language.h"

#include <gtest/gtest.h>

namespace ebo {
namespace {

TEST(ShownName, ShowsEveryNameReadableOnOneLine)
{
    // Each case holds a label that is printed on failure, the raw name bytes, and the text
    // expected on screen. Bytes that are neither UTF-8 nor Shift_JIS, and control characters such
    // as a line feed or an escape, are expected as backslash sequences, so a name always fits on
    // one line.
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

TEST(ShownName, TheLastPartOfAPathIsTakenAsTheSystemSeparatesFolders)
{
    // The backslash and drive-letter cases depend on this flag, so one table serves both systems;
    // a forward slash is expected to split the path everywhere.
    const bool windows = BackslashSeparatesFolders();
    const struct {
        std::string path;
        std::string last;
    } cases[] = {
        {"file.txt", "file.txt"},
        {"dir/sub/file.txt", "file.txt"},
        {"dir\\file.txt", windows ? "file.txt" : "dir\\file.txt"},
        {"C:\\Users\\a\\big.bin", windows ? "big.bin" : "C:\\Users\\a\\big.bin"},
        {"C:file.txt", windows ? "file.txt" : "C:file.txt"},
        {"Z:/tmp/\xE6\x97\xA5.txt", "\xE6\x97\xA5.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseName(c.path), c.last) << c.path;
}

}  // namespace
}  // namespace ebo
