#pragma once
// Money and other large amounts in the short form the interface shows: "3.0k", "2.2m", "1.0b".
#include <string>
#include <string_view>

class BigNumberHelper {
public:
    // Thousands, millions and billions get one decimal and a suffix; larger amounts keep the decimal but
    // lose the suffix (their mantissa is still scaled by the thousands group). Amounts below 1000,
    // negative amounts, NaN and infinities are written whole: with defaultFormat when one is given
    // (a pattern for Platform::FormatNumber), otherwise in the shortest form.
    // The group is picked before rounding, so 999999 is "1000.0k", not "1.0m".
    static std::string ShortHand(double number, std::string_view defaultFormat = {});
};
