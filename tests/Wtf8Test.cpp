// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

// Windows names in and out of the program's WTF-8.

#include "base/Wtf8.h"

#include <gtest/gtest.h>

namespace ebo {
namespace {

// One name in both encodings; `what` labels the case in failure output.
struct NameCase {
    const char* what;
    std::u16string utf16;
    std::string wtf8;
};

// A lone surrogate, with no partner next to it, is kept as its own three-byte form. A trail
// followed by a lead is not a pair, so both stay lone.
const NameCase NameCases[] = {
    {"ASCII", u"report.txt", "report.txt"},
    {"Japanese", u"テスト.txt", "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88.txt"},
    {"Latin-1 and two-byte UTF-8", u"caf\u00e9", "caf\xc3\xa9"},
    {"a pair: one four-byte character", u"\U0001F600", "\xf0\x9f\x98\x80"},
    {"a lone lead surrogate", std::u16string(u"a") + char16_t(0xd83d) + u"b",
     "a\xed\xa0\xbd"
     "b"},
    {"a lone trail surrogate", std::u16string(u"a") + char16_t(0xde00), "a\xed\xb8\x80"},
    {"a trail then a lead: two lone ones", std::u16string {char16_t(0xdc00), char16_t(0xd800)},
     "\xed\xb0\x80\xed\xa0\x80"},
    {"a lead at the end", std::u16string(u"x") + char16_t(0xdbff), "x\xed\xaf\xbf"},
    {"the last character", u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
};

TEST(Wtf8, EveryNameComesBackUnchanged)
{
    // Each case is checked in both directions, so every listed name must survive a round trip
    // unchanged.
    for (const NameCase& name : NameCases) {
        EXPECT_EQ(Wtf8FromUtf16(name.utf16), name.wtf8) << name.what;
        EXPECT_EQ(Utf16FromWtf8(name.wtf8), name.utf16) << name.what;
    }
}

TEST(Wtf8, RefusesBytesThatAreNotWtf8)
{
    // For each of these inputs Utf16FromWtf8 returns nullopt. A real pair must be one four-byte
    // sequence and not two surrogate forms, so each name has exactly one accepted encoding.
    const std::pair<const char*, std::string> refused[] = {
        {"a pair written as two surrogates", "\xed\xa0\xbd\xed\xb8\x80"},
        {"an overlong slash", "\xc0\xaf"},
        {"an overlong three-byte form", "\xe0\x80\xaf"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80"},
        {"cut short", "\xe3\x83"},
        {"a stray continuation byte", "a\x80"},
        {"a lead byte no UTF-8 has", "\xff"},
        {"a continuation missing in the middle", "\xe3\x41\x86"},
    };
    for (const auto& [what, bytes] : refused)
        EXPECT_EQ(Utf16FromWtf8(bytes), std::nullopt) << what;
}

}  // namespace
}  // namespace ebo
