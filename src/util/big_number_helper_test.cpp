#include "util/big_number_helper.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ShortHandCase {
    double number;
    const char* defaultFormat;
    const char* expected;
};

TEST(BigNumberHelper, ShortHand) {
    const ShortHandCase cases[] = {
        {3000, "", "3.0k"},
        {1500, "", "1.5k"},
        {1000, "", "1.0k"},
        {2160000, "", "2.2m"},
        {1e9, "", "1.0b"},
        {999999999999.0, "", "1000.0b"},
        {999, "", "999"},
        {12.5, "0.00", "12.50"},
        {12.5, "", "12.5"},
        // The group is picked before rounding.
        {999999, "", "1000.0k"},
        {999950, "", "1000.0k"},
        // Past billions the mantissa keeps its scale but loses its suffix.
        {1e12, "", "1.0"},
        {2.5e15, "", "2.5"},
        {0, "", "0"},
        {0, "0.00", "0.00"},
        {0.5, "", "0.5"},
        {-5, "", "-5"},
        {-1500, "", "-1500"},
        {-1500, "0.00", "-1500.00"},
        {-2e12, "#,##0", "-2,000,000,000,000"},
        // Below one the logarithm is negative; it must not pick a group either.
        {0.001, "", "0.001"},
        {1e-300, "0.0", "0.0"},
        {std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
        {std::numeric_limits<double>::infinity(), "", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "0.0", "-Infinity"},
        {std::numeric_limits<double>::max(), "", "179.8"},
        {std::numeric_limits<double>::denorm_min(), "", "5E-324"},
    };
    for (const ShortHandCase& c : cases) {
        EXPECT_EQ(BigNumberHelper::ShortHand(c.number, c.defaultFormat), c.expected)
            << c.number << " with \"" << c.defaultFormat << "\"";
    }
    EXPECT_EQ(BigNumberHelper::ShortHand(3000), "3.0k");
}

}  // namespace
