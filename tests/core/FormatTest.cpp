/*
 * Checks the conversion of numbers to text in a general form and through digit patterns, plus a
 * clamped conversion to 32-bit integers. Most tests walk a table of value and expected text, with
 * SCOPED_TRACE naming the failing row. The table of double patterns is shared: the locale test
 * runs it again to show that the process locale does not change the output.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(FormatGeneral, FloatKeepsSevenSignificantDigitsAndSwitchesToExponentLikeTheRuntime) {
    struct Case {
        // Must stay a float: widened to double, 0.1f would print as 0.100000001490116.
        float value;
        const char* expected;
    };
    // Seven digits hold 9999999, but 1e7f needs an eighth and turns to exponent form. 12345678 is
    // rounded to 1.234568 before its exponent is added. On the small side 0.0001 stays plain and
    // 0.00001 does not, and negative zero loses its sign.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {150.0f, "150"},
        {1199000.0f, "1199000"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {99.95f, "99.95"},
        {0.001f, "0.001"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-2.5f, "-2.5"},
        {9999.95f, "9999.95"},
        {3.0e38f, "3E+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(GF::Format::General(c.value), c.expected);
    }
}

TEST(FormatGeneral, DoubleKeepsFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // Rounding comes before the choice of form: 999999999999999.9 has sixteen digits, rounds up to
    // 1E+15 and so is shown with an exponent.
    const Case cases[] = {
        {0.1 + 0.2, "0.3"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {9999.95, "9999.95"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1.5e-7, "1.5E-07"},
        {1e100, "1E+100"},
        {-1234567.891, "-1234567.891"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(GF::Format::General(c.value), c.expected);
    }
}

struct CustomCase {
    double value;
    const char* pattern;
    const char* expected;
};

// Rounding works on the 15-digit decimal form, so values stored just below a midpoint still round up.
const CustomCase kDoubleCustomCases[] = {
    {0.005, "0.00", "0.01"},
    {1.005, "#0.00", "1.01"},
    {123456.785, "#0.00", "123456.79"},
    {1234.7, "#0", "1235"},
    {9999.996, "#0.00", "10000.00"},
    {9999.95, "#0.000", "9999.950"},
    {0.0333, "#0.0", "0.0"},
    {0.0, "#0", "0"},
    {-0.0, "#0.00", "0.00"},
    {-0.001, "0.00", "0.00"},
    {-2.5, "0", "-3"},
    {2.5, "0.", "3"},
    {3.4, "0.", "3"},
    {0.5, "#", "1"},
    {0.4, "#", ""},
    {0.5, "#.00", ".50"},
    {7.0, "000", "007"},
    {1.25, "0.0#", "1.25"},
    {1.2, "0.0#", "1.2"},
    {0.5, "0%", "50%"},
    {1234567.0, "#,##0", "1,234,567"},
    {1234567.0, "#,##0,", "1,235"},
    {123456789.123, "#0.00", "123456789.12"},
    {1e20, "#0", "100000000000000000000"},
    {12345678901234567890.0, "#0", "12345678901234600000"},
    {42.0, "'x'0", "x42"},
};

// For 1.005 the stored value is slightly below the midpoint, but its 15-digit form is
// 1.00500000000000, which gives 1.01. The trailing comma in "#,##0," divides by a thousand, so
// 1234567 becomes 1234.567 and then 1,235. A result that rounds to zero drops its minus sign, and
// "#" alone yields empty text for 0.4.
TEST(FormatCustom, DoublePatternsRoundHalfAwayFromZeroOnTheShownDigits) {
    for (const CustomCase& c : kDoubleCustomCases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + c.pattern);
        EXPECT_EQ(GF::Format::Custom(c.value, c.pattern), c.expected);
    }
}

TEST(FormatCustom, FloatPatternsFirstCutToSevenDigits) {
    struct Case {
        float value;
        const char* pattern;
        const char* expected;
    };
    // Rounding happens twice, first to seven digits and then to the pattern; rounding 99.94999695
    // directly to one decimal would give 99.9.
    const Case cases[] = {
        {99.95f, "#0.0", "100.0"},  // stored as 99.94999695, shown digits are 99.95000
        {100.0f / 3.0f, "0.", "33"}, {200.0f / 3.0f, "0.", "67"}, {0.5f, "0.", "1"}, {1199000.0f, "#0", "1199000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(GF::Format::Custom(c.value, c.pattern), c.expected);
    }
}

// A plain C++ cast is undefined for NaN and out-of-range values, so these results have to come
// from explicit handling.
TEST(FormatToInt32, DropsTheFractionAndClampsWhatDoesNotFit) {
    EXPECT_EQ(GF::Format::ToInt32(1199000.9), 1199000);
    EXPECT_EQ(GF::Format::ToInt32(-3.7), -3);
    EXPECT_EQ(GF::Format::ToInt32(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(GF::Format::ToInt32(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(GF::Format::ToInt32(std::nan("")), 0);
}

// A comma-decimal process locale must not leak into any text the game shows or sends.
TEST(FormatLocale, TextsAreTheSameUnderCommaDecimalLocales) {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(name);
        // Copied into a string because a later setlocale call may overwrite the returned buffer.
        const std::string previous = std::setlocale(LC_ALL, nullptr);
        // A null result means the locale was left unchanged, so nothing needs restoring before the
        // skip leaves the test.
        if (std::setlocale(LC_ALL, name) == nullptr) {
            GTEST_SKIP() << "locale " << name << " is not installed";
        }
        EXPECT_EQ(GF::Format::General(1.5f), "1.5");
        EXPECT_EQ(GF::Format::General(1.5e-7), "1.5E-07");
        for (const CustomCase& c : kDoubleCustomCases) {
            EXPECT_EQ(GF::Format::Custom(c.value, c.pattern), c.expected) << c.pattern;
        }
        // The locale belongs to the whole process, so later tests would inherit it. The checks
        // above use EXPECT, which lets a failing row still reach this line.
        std::setlocale(LC_ALL, previous.c_str());
    }
}

}  // namespace
