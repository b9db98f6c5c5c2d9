// The editor's one number reader and writer: locale-free, prefix-taking, never non-finite, saturating.
#include "EditorUI/MemberEditing/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace KestrinEngine;

// Checks the path a number takes between a text field and a typed member. ParseNumberText reads
// text into a double, NumberTextTo narrows that double to the member's type, and FormatNumberText
// turns a value back into text. Bad input gives 0 or the nearest bound instead of an error, so
// callers get a finite number in these cases.
TEST(NumberText, ReadsTheLongestLeadingNumber)
{
    struct Case {
        const char* text;
        double value;
        std::int32_t asInt;
    };
    // Reading stops at the first character that no longer fits: "12,5" gives 12, "0x1A" gives the
    // 0 before the x, and an exponent without digits is ignored, so "1e+" is 1. Words for infinity
    // and values too large for a double give 0, while "3e9" fits a double and saturates only as an
    // integer.
    const Case cases[] = {
        {"12.7", 12.7, 12},
        {"-3.9", -3.9, -3},
        {"1e3", 1000.0, 1000},
        {"", 0.0, 0},
        {"-", 0.0, 0},
        {" -4", -4.0, -4},
        {"1.5e2abc", 150.0, 150},
        {"nan", 0.0, 0},
        {"inf", 0.0, 0},
        {"-infinity", 0.0, 0},
        {"0x1A", 0.0, 0},
        {"3e9", 3e9, std::numeric_limits<std::int32_t>::max()},
        {"-3e9", -3e9, std::numeric_limits<std::int32_t>::min()},
        {"1e999", 0.0, 0},
        {"+7", 7.0, 7},
        {".5", 0.5, 0},
        {"-.5", -0.5, 0},
        {".", 0.0, 0},
        {"1.", 1.0, 1},
        {"1e", 1.0, 1},
        {"1e+", 1.0, 1},
        {"2E-1x", 0.2, 0},
        {"12,5", 12.0, 12},
        {"abc", 0.0, 0},
        {"\t 8 9", 8.0, 8},
        {"1e-05", 1e-05, 0},
    };
    for (const Case& c : cases) {
        const double value = ParseNumberText(c.text);
        EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
        // Narrowing drops the fraction toward zero, so -3.9 becomes -3, not -4.
        EXPECT_EQ(NumberTextTo<std::int32_t>(value), c.asInt) << '"' << c.text << '"';
    }
}

TEST(NumberText, ReadsTheSameUnderAnyLocale)
{
    // A null argument only asks for the current locale. The answer is copied into a string because
    // later setlocale calls may overwrite the returned buffer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // A locale whose decimal point is a comma, where the machine has one; the classic one otherwise.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_DOUBLE_EQ(ParseNumberText("12.5"), 12.5) << (comma ? "under a comma locale" : "");
    EXPECT_EQ(FormatNumberText(12.5f), "12.5");
    // The locale belongs to the whole process, so it is put back for later tests; the checks above
    // are non-fatal, so this line is reached even when they fail.
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(NumberText, StoresSaturateAtTheMembersBounds)
{
    EXPECT_EQ(NumberTextTo<std::int16_t>(40000.0), 32767);
    EXPECT_EQ(NumberTextTo<std::int16_t>(-40000.0), -32768);
    EXPECT_EQ(NumberTextTo<std::uint32_t>(-1.0), 0u);
    // This is 2^32, one above the largest value; converting it without a bound check would be
    // undefined behaviour.
    EXPECT_EQ(NumberTextTo<std::uint32_t>(4294967296.0), 4294967295u);
    EXPECT_EQ(NumberTextTo<std::uint32_t>(4294967295.9), 4294967295u);
    EXPECT_EQ(NumberTextTo<std::int32_t>(2147483647.5), 2147483647);
    // NaN has no nearest bound, so it is stored as 0.
    EXPECT_EQ(NumberTextTo<std::int32_t>(std::nan("")), 0);
    // Too large for a float, yet the result is the largest finite float and not infinity.
    EXPECT_EQ(NumberTextTo<float>(1e300), std::numeric_limits<float>::max());
    EXPECT_EQ(NumberTextTo<float>(-1e300), -std::numeric_limits<float>::max());
    EXPECT_EQ(NumberTextTo<float>(0.1), 0.1f);
    EXPECT_EQ(NumberTextTo<double>(0.1), 0.1);
}

// Six significant digits, with an exponent once it reaches 6 or falls below -4: 1234567 is rounded
// to 1.23457e+06.
TEST(NumberText, WritesAsAnOutputStreamDoes)
{
    EXPECT_EQ(FormatNumberText(3.14159274f), "3.14159");
    EXPECT_EQ(FormatNumberText(100000000.0f), "1e+08");
    EXPECT_EQ(FormatNumberText(1234567.0f), "1.23457e+06");
    EXPECT_EQ(FormatNumberText(0.00001f), "1e-05");
    EXPECT_EQ(FormatNumberText(0.1234567f), "0.123457");
    EXPECT_EQ(FormatNumberText(-2.5), "-2.5");
    EXPECT_EQ(FormatNumberText(std::int32_t{-12}), "-12");
    EXPECT_EQ(FormatNumberText(std::int16_t{7}), "7");
    EXPECT_EQ(FormatNumberText(std::uint32_t{4294967295u}), "4294967295");
}

TEST(NumberText, WhatIsShownReadsBackAsWhatIsShown)
{
    for (float value : {1e-05f, 1e+08f, 1234567.0f, -0.5f, 3.14159274f, 90.0001f}) {
        const std::string shown = FormatNumberText(value);
        // Texts are compared, not values, since formatting loses digits: 1234567 is shown as
        // 1.23457e+06, reads back as 1234570 and is shown the same again.
        EXPECT_EQ(FormatNumberText(NumberTextTo<float>(ParseNumberText(shown))), shown) << shown;
    }
}
