// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// Names as ebo-cli shows them on a terminal: on one line, between ' ', with
// nothing that moves the cursor, turns the text or is not a character of
// the locale's encoding.

#include "cli/TerminalText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace ebo {
namespace {

TEST(PrintableName, ShowsEveryNameSafely)
{
    struct Case {
        const char* locale;
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"C.UTF-8", "plain.txt", "plain.txt"},
        {"C.UTF-8", "テスト.txt", "テスト.txt"},
        {"C.UTF-8", "it's a\\b", "it\\'s a\\\\b"},
        {"C.UTF-8", "x\x1b[2J", "x\\x1b[2J"},
        {"C.UTF-8", "tab\tnl\ncr\r", "tab\\tnl\\ncr\\r"},
        {"C.UTF-8", "del\x7f", "del\\x7f"},
        {"C.UTF-8", "c1\xc2\x85", "c1\\u0085"},
        {"C.UTF-8",
         "txt\xe2\x80\xae"
         "exe.doc",
         "txt\\u202eexe.doc"},  // would show as "txtcod.exe"
        {"C.UTF-8", "zero\xe2\x80\x8bwidth", "zero\\u200bwidth"},
        {"C.UTF-8", "\xff\xfe", "\\xff\\xfe"},
        {"C.UTF-8",
         "\x83"
         "e\x83X",
         "\\x83e\\x83X"},  // Shift_JIS bytes
        {"C.UTF-8", "cut\xe3\x83", "cut\\xe3\\x83"},  // a character cut short
        {"C", "テ", "\\xe3\\x83\\x86"},  // not characters in ASCII
        {"C", "x\x1b", "x\\x1b"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(std::setlocale(LC_CTYPE, c.locale), nullptr) << c.locale;
        EXPECT_EQ(PrintableName(c.name), c.shown) << c.locale << ": " << c.shown;
    }
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace ebo
