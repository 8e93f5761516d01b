// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "base/StrToInt.h"
#include "base/Exception.h"
#include "base/Format.h"
#include "base/Key.h"

#include <gtest/gtest.h>

#include <optional>

namespace ebo {
namespace {

// The expected result for one input text; nullopt means StrToInt must throw instead of returning.
struct ConversionCase {
    std::string text;
    std::optional<std::int32_t> value;  // nullopt: rejected
};

// gtest prints a failing parameter with this, so a failure names the quoted text and not a dump of
// the struct.
std::ostream& operator<<(std::ostream& out, const ConversionCase& c) { return out << "'" << c.text << "'"; }

class StrToIntCases : public ::testing::TestWithParam<ConversionCase> { };

TEST_P(StrToIntCases, ConvertsOrRejectsWithTheWholeText)
{
    const ConversionCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
        return;
    }
    // The message must quote the whole text, leading and trailing spaces included. An exception of
    // any other type escapes this catch, and gtest then fails the test.
    try {
        StrToInt(c.text);
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'" + c.text + "' は整数ではありません");
    }
}

// Hex takes a $, x, X, 0x or 0X prefix and no sign. Eight hex digits fill all 32 bits and wrap to
// negative values: $FFFFFFFF is -1 and $80000000 is INT32_MIN. Leading zeros do not count toward
// the limit, so $000000001 is 1, but $100000000 is rejected. Decimal input outside the int32 range
// is also rejected.
INSTANTIATE_TEST_SUITE_P(
    Rules, StrToIntCases,
    ::testing::Values(
        // leading spaces only, and nothing after the last digit
        ConversionCase {" 12", 12}, ConversionCase {"   59", 59}, ConversionCase {"12 ", std::nullopt},
        ConversionCase {"\t5", std::nullopt}, ConversionCase {"", std::nullopt}, ConversionCase {"   ", std::nullopt},
        ConversionCase {"1e3", std::nullopt}, ConversionCase {"12a", std::nullopt},
        // decimal, signs, no octal
        ConversionCase {"0", 0}, ConversionCase {"007", 7}, ConversionCase {"+5", 5}, ConversionCase {"-1", -1},
        ConversionCase {"-0", 0}, ConversionCase {"- 1", std::nullopt}, ConversionCase {"+-1", std::nullopt},
        ConversionCase {"-", std::nullopt}, ConversionCase {"+", std::nullopt}, ConversionCase {"５９", std::nullopt},
        // hexadecimal
        ConversionCase {"$FF", 255}, ConversionCase {"x1F", 31}, ConversionCase {"X1f", 31},
        ConversionCase {"0x10", 16}, ConversionCase {"0X10", 16}, ConversionCase {" $3b", 59},
        ConversionCase {"-$5", std::nullopt}, ConversionCase {"+0x5", std::nullopt}, ConversionCase {"$", std::nullopt},
        ConversionCase {"0x", std::nullopt}, ConversionCase {"$G", std::nullopt}, ConversionCase {"$FFFFFFFF", -1},
        ConversionCase {"$80000000", INT32_MIN}, ConversionCase {"$000000001", 1},
        ConversionCase {"$100000000", std::nullopt},
        // the 32-bit range
        ConversionCase {"2147483647", INT32_MAX}, ConversionCase {"-2147483648", INT32_MIN},
        ConversionCase {"2147483648", std::nullopt}, ConversionCase {"-2147483649", std::nullopt},
        ConversionCase {"00000000002147483647", INT32_MAX}, ConversionCase {"99999999999999999999", std::nullopt}));

// Only the low byte of the converted value is kept. For example, 256 becomes 0, -1 (all bits set)
// becomes 255, and $13B (315) becomes 315 − 256 = 59.
TEST(KeyByteFromText, KeepsTheLowEightBits)
{
    const std::pair<const char*, KeyByte> cases[] = {{"256", 0},          {"-1", 255},        {"59", 59},
                                                     {"2147483647", 255}, {"-2147483648", 0}, {"$13B", 59}};
    for (const auto& [text, key] : cases)
        EXPECT_EQ(KeyByteFromText(text), key) << text;
    // Text that StrToInt rejects fails here with the same exception type.
    EXPECT_THROW(KeyByteFromText("abc"), EConvertError);
}

// Names go into messages through Format: a "%s" inside one stays as it is.
TEST(Format, PutsEachArgumentInItsPlaceOnce)
{
    EXPECT_EQ(Format("'%s' は整数ではありません", "x"), "'x' は整数ではありません");
    // Substitution is a single pass, so a "%s" inside an argument is copied as it is and does not
    // take the next argument.
    EXPECT_EQ(Format("'%s' -> '%s'", {"a%sb", "c"}), "'a%sb' -> 'c'");
    EXPECT_EQ(Format("key %s, then %s, then %s.", {"1", "%s", "3"}), "key 1, then %s, then 3.");
}

}  // namespace
}  // namespace ebo
