// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The names both programs give: NAME locks to NAMEebo and NAMEebo unlocks
// to NAME.

#include "common/Naming.h"

#include <gtest/gtest.h>

namespace ebo {
namespace {

TEST(Naming, LockedNameHasTheSuffixAppended)
{
    EXPECT_EQ(LockedName("Readme.txt"), "Readme.txtebo");
    EXPECT_EQ(LockedName("d/.hidden"), "d/.hiddenebo");
    EXPECT_EQ(LockedName("aebo"), "aeboebo");
    EXPECT_EQ(LockedName("\x83"
                         "e\x83X"),
              "\x83"
              "e\x83Xebo");  // bytes, whatever the encoding
}

TEST(Naming, UnlockedNameTakesTheSuffixAway)
{
    struct Case {
        const char* name;
        bool hasSuffix;
        std::optional<std::string> unlocked;
    };
    const Case cases[] = {
        {"Readme.txtebo", true, "Readme.txt"},
        {"d/aebo", true, "d/a"},
        {"aeboebo", true, "aebo"},
        {"a.ebo", true, "a."},
        {"ebo", true, std::nullopt},  // nothing would be left
        {"d/ebo", true, std::nullopt},
        {".ebo", true, std::nullopt},  // a folder's name
        {"d/..ebo", true, std::nullopt},
        {"...ebo", true, "..."},
        {"aEBO", false, std::nullopt},  // the suffix is lower case
        {"Readme.txt", false, std::nullopt},
        {"eb", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasLockSuffix(c.name), c.hasSuffix) << c.name;
        EXPECT_EQ(UnlockedName(c.name), c.unlocked) << c.name;
    }
}

}  // namespace
}  // namespace ebo
