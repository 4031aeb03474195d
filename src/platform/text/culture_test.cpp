/*
 * Checks the exact text the culture gives for numbers and dates, and which texts its date parsers
 * accept. Tables of value and expected text pin the chosen cases; loops over random values then
 * compare the number formatters with the C library and send dates through formatting and parsing
 * again. IsExactHalf and MantissaDigits serve the random number tests, and Make builds the dates.
 * The generators have fixed seeds, so a failing value turns up again on the next run. The log is
 * shared between tests, so those that expect a message clear it first and turn its echo back on at
 * the end.
 */
#include "platform/text/culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/log/log.h"

namespace Platform {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// One row for FormatNumber: the input, the pattern and the whole text expected, with sign,
// separators and literals included.
struct NumberCase {
    double value;
    const char* pattern;
    const char* expected;
};

// Digits fill the placeholders from the right and the first one takes what is left over, so 1234
// in "0-0" gives "123-4". A comma after the last placeholder divides by a thousand before
// rounding: 1234567 in "#,##0," becomes 1234.567 and then "1,235". A percent sign multiplies by a
// hundred first, so 0.005 in "0%" is 0.5 and rounds to "1%". The minus sign is settled after
// rounding, which is why -0.04 in "0.0" gives "0.0".
TEST(CultureNumber, CustomPatterns) {
    const NumberCase cases[] = {
        {12.5, "0.00", "12.50"},
        {2.16, "0.0", "2.2"},
        {1000.0, "0.0", "1000.0"},
        {0.5, "0", "1"},
        {-1.25, "0.0", "-1.3"},
        {1234567, "#,##0", "1,234,567"},
        {0, "0.0", "0.0"},
        {-0.04, "0.0", "0.0"},
        {-0.0, "0", "0"},
        // Half away from zero on the exact binary value: 0.25 and 0.125 are exact halves, 2.15, 0.35 and
        // 1.005 are stored just below theirs, 999.95 just above.
        {0.25, "0.0", "0.3"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {2.15, "0.0", "2.1"},
        {0.35, "0.0", "0.3"},
        {1.005, "0.00", "1.00"},
        {999.95, "0.0", "1000.0"},
        {9.96, "0.0", "10.0"},
        {-9.96, "0.0", "-10.0"},
        {0.1, "0.00000000000000000000", "0.10000000000000000555"},
        {1e21, "0", "1000000000000000000000"},
        {5, "000", "005"},
        {12345, "00", "12345"},
        {1234, "0-0", "123-4"},
        {123, "0-0-0", "1-2-3"},
        {12, "0-0-0", "0-1-2"},
        // Optional digits.
        {0.4, "#", ""},
        {0.45, "#.##", ".45"},
        {12.5, ".00", "12.50"},
        {1, "0.##", "1"},
        {1.5, "0.##", "1.5"},
        {1.256, "0.##", "1.26"},
        {1.2, "0.0#", "1.2"},
        {1.234, "0.0#", "1.23"},
        {0.05, "#0.0", "0.1"},
        // Grouping and scaling.
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {123, "#,##0", "123"},
        {0, "#,##0", "0"},
        {999999.5, "#,##0", "1,000,000"},
        {1234567, "#,##0,", "1,235"},
        {1234567, "0,,", "1"},
        {0.256, "0.0%", "25.6%"},
        {0.005, "0%", "1%"},
        // Literals.
        {5, "'$'0", "$5"},
        {-5, "'$'0", "-$5"},
        {5, "0 'coins'", "5 coins"},
        {5, "0 \"#\"", "5 #"},
        {5, "\\#0", "#5"},
        {7, "x0y", "x7y"},
        {7, "Level 0", "Level 7"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each bad row, and the
    // message names the value and pattern.
    for (const NumberCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
    }
}

// A standard pattern is a letter in either case with an optional digit count. F and N take two
// decimals when no count is given, and N adds grouping. The G, R and empty rows write the shortest
// text instead, and the 17 in "G17" does not lengthen 0.1.
TEST(CultureNumber, StandardPatterns) {
    const NumberCase cases[] = {
        {1234.5, "F1", "1234.5"},
        {1234.5, "F", "1234.50"},
        {1234.5, "f3", "1234.500"},
        {1234.5, "N2", "1,234.50"},
        {-1234.567, "N", "-1,234.57"},
        {1e6, "N0", "1,000,000"},
        {999.5, "N0", "1,000"},
        {0.125, "F2", "0.13"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {-0.001, "F2", "0.00"},
        {0.5, "n1", "0.5"},
        {2.15, "F1", "2.1"},
        {1e20, "N0", "100,000,000,000,000,000,000"},
        {12.5, "G", "12.5"},
        {1e15, "R", "1E+15"},
        {0.1, "G17", "0.1"},
        {12.5, "", "12.5"},
        {1e15, "", "1E+15"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
    }
}

// A letter with no meaning must not lose the number: the value is still written in its shortest
// form, and the warning quotes the pattern so that its source can be found.
TEST(CultureNumber, UnknownStandardPatternIsLoggedAndWritesShortest) {
    Log::SetEcho(false);
    // Without this, a message left by an earlier test could satisfy the Contains check below.
    Log::Clear();
    EXPECT_EQ(FormatNumber(12.5, "Q2"), "12.5");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Q2"));
    // Reached even when a check above fails, because EXPECT macros carry on. An ASSERT here would
    // return early and leave the echo off for the tests that follow.
    Log::SetEcho(true);
}

TEST(CultureNumber, NonFiniteValues) {
    // Infinity and NaN bypass the pattern altogether: no decimals, no grouping, and no percent
    // sign from "0%".
    for (const char* pattern : {"", "0.0", "#,##0", "F2", "N0", "0%"}) {
        EXPECT_EQ(FormatNumber(NOT_A_NUMBER, pattern), "NaN") << pattern;
        EXPECT_EQ(FormatNumber(INF, pattern), "Infinity") << pattern;
        EXPECT_EQ(FormatNumber(-INF, pattern), "-Infinity") << pattern;
    }
    EXPECT_EQ(FormatShortest(NOT_A_NUMBER), "NaN");
    EXPECT_EQ(FormatShortest(INF), "Infinity");
    EXPECT_EQ(FormatShortest(-INF), "-Infinity");
    EXPECT_EQ(FormatFloatShortest(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatFloatShortest(-std::numeric_limits<float>::infinity()), "-Infinity");
}

// True when the value lies exactly halfway between two texts with that many decimals: there the C
// library rounds to even and the culture rounds away from zero.
bool IsExactHalf(double value, int decimals) {
    // Large enough for any finite double: at most 309 digits before the point, the point, 1100
    // decimals and the terminator make 1411 characters. Being static, it is shared between calls,
    // so the function must not run on two threads at once.
    static char text[1500];
    // No double needs more than 1074 decimals, so 1100 show its exact value with nothing rounded
    // away. Taking the absolute value leaves no minus sign for the scan to step over.
    std::snprintf(text, sizeof text, "%.1100f", std::fabs(value));
    const char* point = text;
    while (*point >= '0' && *point <= '9') ++point;
    // The first digit that rounding would drop. For 0.125 and two decimals this is the 5; for 2.15
    // and one decimal it is the 4 of 2.1499..., so that value is not a half.
    const char* rest = point + 1 + decimals;
    if (*rest != '5') return false;
    for (++rest; *rest != '\0'; ++rest) {
        // A nonzero digit after the 5 puts the value above the half, where both rounding rules go
        // the same way.
        if (*rest != '0') return false;
    }
    return true;
}

// Away from exact halves, fixed rounding must agree with the C library's correctly rounded digits.
TEST(CultureNumber, FixedDigitsAgreeWithCorrectRoundingOnRandomValues) {
    // Draws are reduced with plain arithmetic rather than the standard distributions, whose
    // results differ between libraries; the engine's own output is fixed by the standard.
    std::mt19937_64 bits(20261223);
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
        // A power of two from 2^-30 to 2^49, so the values run from tiny fractions to numbers of
        // about fifteen digits.
        const double scale = std::ldexp(1.0, static_cast<int>(bits() % 80) - 30);
        // The upper 53 bits divided by 2^53 give a fraction from 0 up to but not including 1, with
        // no rounding. Subtracting 0.5 makes about half of the values negative.
        const double value = (static_cast<double>(bits() >> 11) / 9007199254740992.0 - 0.5) * scale;
        const int decimals = static_cast<int>(bits() % 8);
        // Skipped because the two sides differ there by design: 0.125 with two decimals is "0.13"
        // here but "0.12" from snprintf.
        if (IsExactHalf(value, decimals)) continue;
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        std::string want = expected;
        // The C library keeps the sign of a value that rounds to zero; the culture drops it.
        if (want[0] == '-' && want.find_first_of("123456789") == std::string::npos) want.erase(0, 1);
        char pattern[8];
        std::snprintf(pattern, sizeof pattern, "F%d", decimals);
        ASSERT_EQ(FormatNumber(value, pattern), want) << value << " " << pattern;
        ++compared;
    }
    // Guards against a test that passes by comparing nothing: at most 99 of the 3000 values may be
    // skipped as exact halves.
    EXPECT_GT(compared, 2900);
}

struct ShortestCase {
    double value;
    const char* expected;
};

// Round powers of ten switch to an exponent at 1E+15, and small values do so below 0.0001. The
// exponent has a sign and at least two digits, as in "1E-05". The literal 1234567890123456.7 is
// stored as ...456.75, since doubles of that size lie 0.25 apart, and its seventeen digits
// therefore end in .8.
TEST(CultureNumber, ShortestDoubleTexts) {
    const ShortestCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {999, "999"},
        {-5, "-5"},
        {100, "100"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {-0.1, "-0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123.456, "123.456"},
        {1e10, "10000000000"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-1e15, "-1E+15"},
        {1.5e15, "1.5E+15"},
        // Sixteen and seventeen digit values stay plain up to their own length.
        {9007199254740992.0, "9007199254740992"},
        {1234567890123456.7, "1234567890123456.8"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {12345678901234567890.0, "1.2345678901234567E+19"},
        {1152921504606846976.0, "1.152921504606847E+18"},
        {1e21, "1E+21"},
        {1e23, "1E+23"},
        {0.0001, "0.0001"},
        {0.000123, "0.000123"},
        {1e-5, "1E-05"},
        {1.5e-5, "1.5E-05"},
        {-1.5e-5, "-1.5E-05"},
        {9.5367431640625e-07, "9.5367431640625E-07"},
        {5e-324, "5E-324"},
        {1.5e-323, "1.5E-323"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        // Powers of two whose nearest 16-digit text misses but whose other neighbour reads back.
        {std::ldexp(1.0, -1017), "7.120236347223045E-307"},
        {std::ldexp(1.0, -1007), "7.291122019556398E-304"},
    };
    for (const ShortestCase& c : cases) EXPECT_EQ(FormatShortest(c.value), c.expected) << c.expected;
}

struct FloatCase {
    float value;
    const char* expected;
};

// The exponent form starts much earlier than for doubles: 1e7f is already "1E+07", while the eight
// digits of 16777216 stay plain. The smallest float is about 1.4E-45, yet "1E-45" is enough
// because no other float lies nearer to that text.
TEST(CultureNumber, ShortestFloatTexts) {
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {0.7f, "0.7"},
        {-0.5f, "-0.5"},
        {2.5f, "2.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f / 3.0f, "0.33333334"},
        {100000.0f, "100000"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {12345678.0f, "12345678"},
        {1e7f, "1E+07"},
        {123456789.0f, "1.2345679E+08"},
        {1e10f, "1E+10"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::ldexp(1.0f, 90), "1.2379401E+27"},
        {std::ldexp(1.0f, -96), "1.2621775E-29"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(FormatFloatShortest(c.value), c.expected) << c.expected;
}

// The text's significant digits, or an empty string when the text is not in the culture's shape.
std::string MantissaDigits(const std::string& text) {
    std::string digits;
    // The sign is not a digit, so it is stepped over and not reported.
    size_t i = text[0] == '-' ? 1 : 0;
    bool point = false;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.' && !point) {
            // Only the first point is accepted. A second one fails this branch and the digit test,
            // and so ends in the rejection below.
            point = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            digits += text[i];
        } else {
            return {};
        }
    }
    if (i < text.size()) {
        // After the E come a sign and at least two digits: "1E+05" passes and "1E+5" does not. The
        // length is tested first, so the sign is read only when it is there.
        if (i + 4 > text.size() || (text[i + 1] != '+' && text[i + 1] != '-')) return {};
        for (size_t j = i + 2; j < text.size(); ++j) {
            if (text[j] < '0' || text[j] > '9') return {};
        }
    }
    // Zeros at either end only place the decimal point, so they do not count: "0.000123" gives
    // "123" and "100000" gives "1".
    const size_t first = digits.find_first_not_of('0');
    // Zero has no significant digit, and an empty result would be taken by the callers for a
    // malformed text.
    if (first == std::string::npos) return "0";
    digits.erase(0, first);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

TEST(CultureNumber, ShortestReadsBackOverRandomBitPatterns) {
    std::mt19937_64 bits(42);
    for (int i = 0; i < 20000; ++i) {
        double value = 0;
        const uint64_t pattern = bits();
        // Copying the bytes reinterprets the bits without breaking the aliasing rules. Random bits
        // reach the whole range of exponents, which random values between two limits would hardly
        // do.
        std::memcpy(&value, &pattern, sizeof value);
        // NaN and the infinities are written as words, which MantissaDigits rejects.
        if (!std::isfinite(value)) continue;
        const std::string text = FormatShortest(value);
        const std::string digits = MantissaDigits(text);
        ASSERT_FALSE(digits.empty()) << text;
        // The text must name this very double, so the comparison is exact and has no tolerance.
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        // One digit fewer, nearest or not, must not read back, or the text was not the shortest.
        if (digits.size() > 1) {
            // The e format writes one digit before the point, so a precision of size minus two
            // gives one digit fewer in total. For 12.5 that is precision 1 and "1.2e+01", which
            // reads back as 12. A single digit cannot be shortened, and its negative precision
            // would be taken as the default of six.
            char shorter[64];
            std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits.size()) - 2, value);
            ASSERT_NE(std::strtod(shorter, nullptr), value) << text << " vs " << shorter;
        }
    }
}

TEST(CultureNumber, FloatShortestReadsBackOverRandomBitPatterns) {
    std::mt19937 bits(42);
    for (int i = 0; i < 20000; ++i) {
        float value = 0;
        const uint32_t pattern = bits();
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value)) continue;
        const std::string text = FormatFloatShortest(value);
        const std::string digits = MantissaDigits(text);
        ASSERT_FALSE(digits.empty()) << text;
        // Reads with strtof, which rounds once, straight to float. Going through strtod and
        // narrowing would round twice and could land on a neighbour.
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        if (digits.size() > 1) {
            char shorter[64];
            // Widening a float to double is exact, so the digits printed are still those of the
            // float.
            std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits.size()) - 2,
                          static_cast<double>(value));
            ASSERT_NE(std::strtof(shorter, nullptr), value) << text << " vs " << shorter;
        }
    }
}

// ---- Dates ---------------------------------------------------------------------------------------

DateTime Make(int year, int month, int day, int hour, int minute, int second, int64_t fraction = 0,
              int32_t offset = 0) {
    // The fraction counts ticks of a ten-millionth of a second and the offset is in minutes.
    const auto value = DateTime::FromParts(year, month, day, hour, minute, second, fraction, offset);
    // An ASSERT cannot be used here, as it returns without a value and this function must return a
    // date. The check records the failure and the default date lets the caller finish.
    EXPECT_TRUE(value.has_value()) << year << "-" << month << "-" << day;
    return value.value_or(DateTime{});
}

// A century year is a leap year only when 400 divides it, hence 2000 but not 1900. A month outside
// 1 to 12 has zero days, so no day number can be valid in it.
TEST(CultureDate, CalendarRules) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2025));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2025, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2025, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2025, 12), 31);
    EXPECT_EQ(DateTime::DaysInMonth(2025, 13), 0);
    EXPECT_EQ(DateTime::DaysInMonth(2025, 0), 0);

    // Known weekdays (0 is Sunday) and the calendar's ends.
    EXPECT_EQ(Make(1, 1, 1, 0, 0, 0).DayOfWeek(), 1);
    EXPECT_EQ(Make(2000, 1, 1, 0, 0, 0).DayOfWeek(), 6);
    EXPECT_EQ(Make(2024, 2, 29, 23, 59, 59).DayOfWeek(), 4);
    EXPECT_EQ(Make(2026, 12, 23, 12, 0, 0).DayOfWeek(), 3);
    EXPECT_EQ(Make(9999, 12, 31, 0, 0, 0).DayOfWeek(), 5);
    EXPECT_EQ(Make(1, 1, 1, 0, 0, 0).ticks, 0);
    // The last tick of year 9999 is itself a valid date, so MAX_TICKS is an inclusive limit.
    EXPECT_EQ(Make(9999, 12, 31, 23, 59, 59, 9'999'999).ticks, DateTime::MAX_TICKS);
    // 1970-01-01, the usual epoch, lies 719162 days in.
    EXPECT_EQ(Make(1970, 1, 1, 0, 0, 0).ticks, 719'162 * DateTime::TICKS_PER_DAY);
}

// Every day of the calendar, in order: each follows the one before and converts back to its ticks.
TEST(CultureDate, EveryDayFollowsTheDayBefore) {
    // These three are counted up by hand, independently of the division that turns ticks into a
    // date. A slip at any month, century or 400-year boundary shows up on the day it happens.
    int year = 1, month = 1, day = 1;
    for (int64_t days = 0; days * DateTime::TICKS_PER_DAY <= DateTime::MAX_TICKS; ++days) {
        // One o'clock in the afternoon rather than midnight, so the check also shows that the time
        // of day does not leak into the date.
        const DateTime value{days * DateTime::TICKS_PER_DAY + 13 * 3600 * DateTime::TICKS_PER_SECOND, 0};
        ASSERT_EQ(value.Year(), year) << days;
        ASSERT_EQ(value.Month(), month) << days;
        ASSERT_EQ(value.Day(), day) << days;
        ASSERT_EQ(value.Hour(), 13);
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // The step after 9999-12-31 carries the counter into year 10000, which proves that the loop
    // ran to the calendar's last day.
    EXPECT_EQ(year, 10000);
}

TEST(CultureDate, FromPartsRejectsImpossibleValues) {
    struct Parts {
        int year, month, day, hour, minute, second;
        int64_t fraction;
        int32_t offset;
    };
    // Offsets stop at 840 minutes, or 14 hours, either way. In the last two rows each part is
    // valid alone but the instant is not: 00:59 on the first day at +60 is one minute before the
    // calendar starts, and 23:30 on the last day at -60 is 00:30 in year 10000.
    const Parts invalid[] = {
        {0, 1, 1, 0, 0, 0, 0, 0},          {10000, 1, 1, 0, 0, 0, 0, 0},     {2026, 0, 1, 0, 0, 0, 0, 0},
        {2026, 13, 1, 0, 0, 0, 0, 0},      {2026, 1, 0, 0, 0, 0, 0, 0},      {2026, 1, 32, 0, 0, 0, 0, 0},
        {2025, 2, 29, 0, 0, 0, 0, 0},      {2026, 2, 30, 0, 0, 0, 0, 0},     {2026, 4, 31, 0, 0, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0, 0, 0},      {2026, 1, 1, 24, 0, 0, 0, 0},     {2026, 1, 1, -1, 0, 0, 0, 0},
        {2026, 1, 1, 0, 60, 0, 0, 0},      {2026, 1, 1, 0, 0, 60, 0, 0},     {2026, 1, 1, 0, 0, 0, -1, 0},
        {2026, 1, 1, 0, 0, 0, 10'000'000, 0}, {2026, 1, 1, 0, 0, 0, 0, 841}, {2026, 1, 1, 0, 0, 0, 0, -841},
        // Wall times whose UTC instant falls outside the calendar.
        {1, 1, 1, 0, 59, 0, 0, 60},        {9999, 12, 31, 23, 30, 0, 0, -60},
    };
    for (const Parts& p : invalid) {
        EXPECT_FALSE(DateTime::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.fraction, p.offset))
            << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute << ":" << p.second
            << " +" << p.fraction << " offset " << p.offset;
    }
    // The accepted counterparts sit right at the limits, so a check that is too strict fails as
    // well as one that is too loose.
    EXPECT_TRUE(DateTime::FromParts(2024, 2, 29, 0, 0, 0, 0, 0));
    EXPECT_TRUE(DateTime::FromParts(2000, 2, 29, 23, 59, 59, 9'999'999, 840));
    EXPECT_FALSE(DateTime::FromTicks(-1, 0));
    EXPECT_FALSE(DateTime::FromTicks(DateTime::MAX_TICKS + 1, 0));
    // The first instant in UTC has no wall time one minute behind it, but it has one a minute
    // ahead, so only the second call succeeds.
    EXPECT_FALSE(DateTime::FromUtcTicks(0, -1));
    EXPECT_TRUE(DateTime::FromUtcTicks(0, 1));
}

TEST(CultureDate, AccessorsReturnTheParts) {
    const DateTime value = Make(2026, 12, 23, 4, 43, 45, 1'234'567, 60);
    EXPECT_EQ(value.Year(), 2026);
    EXPECT_EQ(value.Month(), 12);
    EXPECT_EQ(value.Day(), 23);
    EXPECT_EQ(value.Hour(), 4);
    EXPECT_EQ(value.Minute(), 43);
    EXPECT_EQ(value.Second(), 45);
    // Cut, not rounded: 1,234,567 ticks at 10,000 to the millisecond are 123.
    EXPECT_EQ(value.Millisecond(), 123);
    EXPECT_EQ(value.FractionTicks(), 1'234'567);
    EXPECT_EQ(value.offsetMinutes, 60);
    // UTC is the wall time minus the offset, so 04:43 at +60 is 03:43.
    EXPECT_EQ(value.UtcTicks(), Make(2026, 12, 23, 3, 43, 45, 1'234'567, 0).ticks);
}

TEST(CultureDate, InstantsAcrossOffsets) {
    const DateTime noonInParis = Make(2026, 6, 1, 12, 0, 0, 0, 60);
    const DateTime noonInLondon = Make(2026, 6, 1, 12, 0, 0, 0, 0);
    const DateTime elevenInLondon = Make(2026, 6, 1, 11, 0, 0, 0, 0);
    // The result is the second argument minus the first, measured in UTC: noon at +60 is 11:00
    // UTC, an hour before noon at zero.
    EXPECT_EQ(DateTime::SecondsBetween(noonInParis, noonInLondon), 3600.0);
    EXPECT_EQ(DateTime::SecondsBetween(noonInLondon, noonInParis), -3600.0);
    EXPECT_EQ(DateTime::SecondsBetween(noonInParis, elevenInLondon), 0.0);
    EXPECT_NE(noonInParis, elevenInLondon);  // same instant, different wall clocks
    EXPECT_EQ(noonInParis.ToOffset(0), elevenInLondon);
    // 11:00 UTC less 330 minutes is 05:30.
    EXPECT_EQ(elevenInLondon.ToOffset(-330)->Hour(), 5);
    EXPECT_EQ(elevenInLondon.ToOffset(-330)->Minute(), 30);
    // Half past midnight UTC on the first day would be 23:30 on a day before the calendar, so
    // there is no result.
    EXPECT_FALSE(Make(1, 1, 1, 0, 30, 0).ToOffset(-60));
    EXPECT_FALSE(noonInParis.ToOffset(900));
    EXPECT_EQ(DateTime::SecondsBetween(Make(2026, 1, 1, 0, 0, 0), Make(2026, 1, 1, 0, 0, 0, 5'000'000)), 0.5);
}

TEST(CultureDate, AddSeconds) {
    // One second before midnight on New Year's Eve, so that a single second has to carry through
    // every part from second to year.
    const DateTime start = Make(2026, 12, 31, 23, 59, 59, 0, 120);
    EXPECT_EQ(start.AddSeconds(1), Make(2027, 1, 1, 0, 0, 0, 0, 120));
    EXPECT_EQ(start.AddSeconds(1.5).FractionTicks(), 5'000'000);
    EXPECT_EQ(start.AddSeconds(-86'400), Make(2026, 12, 30, 23, 59, 59, 0, 120));
    EXPECT_EQ(Make(2024, 2, 28, 12, 0, 0).AddSeconds(86'400), Make(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(Make(2025, 2, 28, 12, 0, 0).AddSeconds(86'400), Make(2025, 3, 1, 12, 0, 0));
    // 12345.6789 seconds are a whole number of ticks, so nothing is lost and exact equality is a
    // fair demand.
    EXPECT_EQ(DateTime::SecondsBetween(start, start.AddSeconds(12345.6789)), 12345.6789);
    EXPECT_EQ(start.AddTicks(1).ticks, start.ticks + 1);

    Log::SetEcho(false);
    Log::Clear();
    // Past the calendar's ends the date is held at the edge, with the offset still valid.
    const DateTime late = start.AddSeconds(1e300);
    EXPECT_EQ(late.ticks, DateTime::MAX_TICKS);
    EXPECT_TRUE(late.IsValid());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "edge"));
    const DateTime early = start.AddSeconds(-1e300);
    EXPECT_TRUE(early.IsValid());
    // With an offset of +120 the lower limit is set by UTC, not by the wall clock: the earliest
    // valid wall time is 02:00 on the first day, where UTC is zero. Holding the wall ticks at zero
    // would give an invalid date.
    EXPECT_EQ(early.UtcTicks(), 0);
    EXPECT_EQ(start.AddTicks(std::numeric_limits<int64_t>::min()).UtcTicks(), 0);
    // Adding the largest step to the start's ticks would overflow a signed 64-bit integer, so the
    // limit has to hold without relying on that sum.
    EXPECT_EQ(start.AddTicks(std::numeric_limits<int64_t>::max()).ticks, DateTime::MAX_TICKS);
    // NaN has no direction in which to be held at an edge, so the date stays as it was and an
    // error is logged.
    EXPECT_EQ(start.AddSeconds(NOT_A_NUMBER), start);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NaN"));
    Log::SetEcho(true);
}

// Serves both directions: the text is the expected output for the formatters and the input for the
// parsers.
struct DateCase {
    DateTime value;
    const char* text;
};

// Hours run 12, 1, ..., 11 in each half of the day, so hour 0 is 12 AM and hour 13 is 1 PM. Month,
// day and hour are not padded, minutes and seconds have two digits and the year four. The row with
// 9,999,999 ticks shows that the fraction is dropped, not rounded up into midnight.
TEST(CultureDate, FormatG) {
    const DateCase cases[] = {
        {Make(2026, 12, 3, 16, 5, 9), "12/3/2026 4:05:09 PM"},
        {Make(2027, 1, 1, 0, 0, 0), "1/1/2027 12:00:00 AM"},
        {Make(2026, 6, 15, 0, 59, 59), "6/15/2026 12:59:59 AM"},
        {Make(2026, 6, 15, 11, 59, 59), "6/15/2026 11:59:59 AM"},
        {Make(2026, 6, 15, 12, 0, 0), "6/15/2026 12:00:00 PM"},
        {Make(2026, 6, 15, 13, 0, 0), "6/15/2026 1:00:00 PM"},
        {Make(2026, 6, 15, 23, 59, 59, 9'999'999, -300), "6/15/2026 11:59:59 PM"},
        {Make(2024, 2, 29, 13, 0, 0), "2/29/2024 1:00:00 PM"},
        {Make(1, 1, 1, 0, 0, 0), "1/1/0001 12:00:00 AM"},
        {Make(987, 10, 10, 10, 10, 10), "10/10/0987 10:10:10 AM"},
        {Make(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(FormatDateG(c.value), c.text);
}

TEST(CultureDate, ParseGAcceptsThePatternOnly) {
    // Parsing is a little looser than formatting: white space around the text, a leading zero on
    // month, day or hour, and either case of AM and PM are accepted.
    const DateCase valid[] = {
        {Make(2026, 12, 3, 16, 5, 9, 0, 60), "12/3/2026 4:05:09 PM"},
        {Make(2026, 12, 3, 16, 5, 9, 0, 60), "  12/03/2026 04:05:09 pm \r\n"},
        {Make(2026, 12, 3, 4, 5, 9, 0, 60), "12/3/2026 4:05:09 aM"},
        {Make(2027, 1, 1, 0, 0, 0, 0, 60), "1/1/2027 12:00:00 AM"},
        {Make(2027, 1, 1, 12, 30, 0, 0, 60), "1/1/2027 12:30:00 PM"},
        {Make(2024, 2, 29, 13, 0, 0, 0, 60), "2/29/2024 1:00:00 PM"},
    };
    // The parser returns an optional, and an empty one is unequal to any date, so a rejected text
    // fails the check without being dereferenced.
    for (const DateCase& c : valid) EXPECT_EQ(ParseDateG(c.text, 60), c.value) << c.text;

    // Inside the text the shape is strict: one space between parts, two digits for minutes and
    // seconds, four for the year and an hour from 1 to 12.
    const char* invalid[] = {
        "",
        "   ",
        "2/29/2025 1:00:00 PM",
        "2/30/2026 1:00:00 PM",
        "4/31/2026 1:00:00 PM",
        "13/1/2026 1:00:00 PM",
        "0/1/2026 1:00:00 PM",
        "1/0/2026 1:00:00 PM",
        "1/1/0000 1:00:00 PM",
        "1/1/2026 13:00:00 PM",
        "1/1/2026 0:00:00 AM",
        "1/1/2026 1:60:00 PM",
        "1/1/2026 1:00:60 PM",
        "1/1/2026 1:0:00 PM",
        "1/1/2026 1:00:0 PM",
        "1/1/2026 1:00:000 PM",
        "1/1/2026 1:00:00 XM",
        "1/1/2026 1:00:00 P",
        "1/1/2026 1:00:00 PMx",
        "1/1/2026 1:00:00 PM garbage",
        "1/1/2026 1:00:00",
        "1/1/2026 1:00:00PM",
        "1/1/2026  1:00:00 PM",
        "1/1/26 1:00:00 PM",
        "1/1/02026 1:00:00 PM",
        "001/1/2026 1:00:00 PM",
        "1-1-2026 1:00:00 PM",
        "1/1/2026T1:00:00 PM",
        "+1/1/2026 1:00:00 PM",
        "1/1/2026 1:00:00.5 PM",
        "2026-01-01T01:00:00.0000000+00:00",
        "1/1/2026 \xD9\xA1:00:00 PM",
    };
    for (const char* text : invalid) EXPECT_FALSE(ParseDateG(text, 0)) << text;
    // The offset is the caller's, and must be a real one.
    EXPECT_EQ(ParseDateG("12/3/2026 4:05:09 PM", -480)->offsetMinutes, -480);
    EXPECT_FALSE(ParseDateG("12/3/2026 4:05:09 PM", 900));
    // Ten past midnight on the first day at +60 lies before the calendar in UTC, so a well-formed
    // text is still refused.
    EXPECT_FALSE(ParseDateG("1/1/0001 12:10:00 AM", 60));
}

// The fraction is padded to seven digits, so 5 ticks are ".0000005". A zero offset is written
// "+00:00", not "Z", and -330 minutes become "-05:30".
TEST(CultureDate, FormatO) {
    const DateCase cases[] = {
        {Make(2026, 12, 23, 4, 43, 45, 1'234'567, 60), "2026-12-23T04:43:45.1234567+01:00"},
        {Make(2026, 12, 23, 4, 43, 45, 0, 0), "2026-12-23T04:43:45.0000000+00:00"},
        {Make(2026, 1, 2, 16, 3, 4, 5, -330), "2026-01-02T16:03:04.0000005-05:30"},
        {Make(2024, 2, 29, 0, 0, 0, 9'999'999, 840), "2024-02-29T00:00:00.9999999+14:00"},
        {Make(1, 1, 1, 0, 0, 0), "0001-01-01T00:00:00.0000000+00:00"},
        {Make(9999, 12, 31, 23, 59, 59, 9'999'999, 45), "9999-12-31T23:59:59.9999999+00:45"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(FormatDateO(c.value), c.text);
}

TEST(CultureDate, ParseOAcceptsTheRoundTripFormOnly) {
    // A fraction of one to seven digits counts from the left: ".5" is 5,000,000 ticks and ".012"
    // is 120,000. "Z" and "-00:00" both mean offset zero.
    const DateCase valid[] = {
        {Make(2026, 12, 23, 4, 43, 45, 1'234'567, 60), "2026-12-23T04:43:45.1234567+01:00"},
        {Make(2026, 12, 23, 4, 43, 45, 1'234'567, 0), "2026-12-23T04:43:45.1234567Z"},
        {Make(2026, 12, 23, 4, 43, 45, 1'234'567, 0), "2026-12-23T04:43:45.1234567-00:00"},
        {Make(2026, 12, 23, 4, 43, 45, 5'000'000, 60), "2026-12-23T04:43:45.5+01:00"},
        {Make(2026, 12, 23, 4, 43, 45, 120'000, -330), "2026-12-23T04:43:45.012-05:30"},
        {Make(2026, 12, 23, 4, 43, 45, 0, 840), " 2026-12-23T04:43:45.0+14:00\n"},
        {Make(9999, 12, 31, 23, 59, 59, 9'999'999, 0), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const DateCase& c : valid) EXPECT_EQ(ParseDateO(c.text), c.value) << c.text;

    // The fraction and the offset are both required, T and Z must be capitals, and an eighth
    // decimal is refused rather than cut off. Fourteen hours is the widest offset, so "+14:01"
    // fails.
    const char* invalid[] = {
        "",
        "Z",
        "2026-12-23T04:43:45+01:00",
        "2026-12-23T04:43:45.+01:00",
        "2026-12-23T04:43:45.12345678+01:00",
        "2026-12-23T04:43:45.1234567",
        "2026-12-23T04:43:45.1234567z",
        "2026-12-23T04:43:45.1234567Zjunk",
        "2026-12-23T04:43:45.1234567+01:00:00",
        "2026-12-23T04:43:45.1234567+1:00",
        "2026-12-23T04:43:45.1234567+0100",
        "2026-12-23T04:43:45.1234567+01:60",
        "2026-12-23T04:43:45.1234567+14:01",
        "2026-12-23T04:43:45.1234567+15:00",
        "2026-12-23 04:43:45.1234567+01:00",
        "2026-12-23t04:43:45.1234567+01:00",
        "2026-13-23T04:43:45.1234567+01:00",
        "2026-02-29T04:43:45.1234567+01:00",
        "2026-12-32T04:43:45.1234567+01:00",
        "2026-12-23T24:00:00.0000000+01:00",
        "2026-12-23T04:60:45.1234567+01:00",
        "2026-12-23T04:43:60.1234567+01:00",
        "226-12-23T04:43:45.1234567+01:00",
        "02026-12-23T04:43:45.1234567+01:00",
        "2026-1-23T04:43:45.1234567+01:00",
        "2026/12/23T04:43:45.1234567+01:00",
        "0000-12-23T04:43:45.1234567+01:00",
        "0001-01-01T00:00:00.0000000+01:00",
        "9999-12-31T23:59:59.9999999-01:00",
        "12/23/2026 4:43:45 AM",
    };
    for (const char* text : invalid) EXPECT_FALSE(ParseDateO(text)) << text;
}

TEST(CultureDate, ParsersSurviveGarbageAndTruncation) {
    const std::string gText = "12/31/2024 11:59:58 PM";
    const std::string oText = "2024-12-31T23:59:58.1234567+05:45";
    // Both forms end in a part that cannot be cut short, so every shorter prefix is invalid.
    for (size_t length = 0; length < gText.size(); ++length) {
        EXPECT_FALSE(ParseDateG(gText.substr(0, length), 0)) << gText.substr(0, length);
    }
    for (size_t length = 0; length < oText.size(); ++length) {
        EXPECT_FALSE(ParseDateO(oText.substr(0, length))) << oText.substr(0, length);
    }
    std::mt19937 bits(7);
    // Characters the two forms use, so that many edits stay close to valid, plus a tab and a byte
    // outside ASCII, which is negative where char is signed.
    const char alphabet[] = "0123456789/:-+.TZ APMapm\t\xff";
    for (int i = 0; i < 5000; ++i) {
        std::string text = (i % 2 == 0) ? gText : oText;
        const int edits = 1 + static_cast<int>(bits() % 4);
        for (int e = 0; e < edits; ++e) {
            // May equal the length: that is a valid place to insert, but there is no character
            // there to erase or replace, hence the guards below.
            const size_t at = bits() % (text.size() + 1);
            // The size less one leaves out the terminating null.
            const char c = alphabet[bits() % (sizeof alphabet - 1)];
            switch (bits() % 3) {
                case 0: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                default:
                    if (at < text.size()) text[at] = c;
                    break;
            }
        }
        // Whatever is accepted must be a valid date that writes back as the same date.
        if (const auto g = ParseDateG(text, 0)) {
            EXPECT_TRUE(g->IsValid());
            // Dates are compared, not texts, because an accepted text may have padding or spaces
            // that the formatter does not write.
            EXPECT_EQ(ParseDateG(FormatDateG(*g), 0), g) << text;
        }
        if (const auto o = ParseDateO(text)) {
            EXPECT_TRUE(o->IsValid());
            EXPECT_EQ(ParseDateO(FormatDateO(*o)), o) << text;
        }
    }
}

TEST(CultureDate, RandomDatesRoundTrip) {
    std::mt19937_64 bits(1234);
    for (int i = 0; i < 500; ++i) {
        // Years 2 to 9998 leave room at both ends, so no offset can push the instant out of the
        // calendar and Make succeeds on each draw.
        const int year = 2 + static_cast<int>(bits() % 9997);
        const int month = 1 + static_cast<int>(bits() % 12);
        // The month's own length bounds the day, so 29 February comes up in leap years only.
        const int day = 1 + static_cast<int>(bits() % static_cast<uint64_t>(DateTime::DaysInMonth(year, month)));
        const int hour = static_cast<int>(bits() % 24);
        const int minute = static_cast<int>(bits() % 60);
        const int second = static_cast<int>(bits() % 60);
        const int64_t fraction = static_cast<int64_t>(bits() % 10'000'000);
        // The remainder runs from 0 to 1680, giving offsets from -840 to 840 with both limits
        // included.
        const auto offset = static_cast<int32_t>(bits() % 1681) - 840;
        const DateTime value = Make(year, month, day, hour, minute, second, fraction, offset);
        ASSERT_EQ(value.Year(), year);
        ASSERT_EQ(value.Month(), month);
        ASSERT_EQ(value.Day(), day);
        ASSERT_EQ(value.Hour(), hour);
        ASSERT_EQ(value.Minute(), minute);
        ASSERT_EQ(value.Second(), second);
        ASSERT_EQ(value.FractionTicks(), fraction);

        const std::string o = FormatDateO(value);
        ASSERT_EQ(ParseDateO(o), value) << o;
        // "G" keeps whole seconds and no offset.
        const DateTime whole = Make(year, month, day, hour, minute, second, 0, offset);
        const std::string g = FormatDateG(value);
        ASSERT_EQ(g, FormatDateG(whole));
        // The offset is handed back in because the text does not carry it; with another one the
        // wall time would match but the date would not be equal.
        ASSERT_EQ(ParseDateG(g, offset), whole) << g;
    }
}

}  // namespace
}  // namespace Platform
