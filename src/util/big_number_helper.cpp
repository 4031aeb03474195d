#include "util/big_number_helper.h"

#include <cmath>

#include "platform/text/culture.h"

namespace {

// Which thousands group an amount belongs to (1 for thousands, 2 for millions, ...), or 0 for the amounts
// written whole. The logarithm of zero, of a negative amount or of NaN is not a number an integer can
// hold, so those never reach the conversion.
int ThousandsGroup(double number) {
    if (!(number >= 1.0) || std::isinf(number)) return 0;
    const double group = std::floor(std::log10(number)) / 3.0;
    return static_cast<int>(group);
}

}  // namespace

std::string BigNumberHelper::ShortHand(double number, std::string_view defaultFormat) {
    static constexpr const char* SUFFIXES[] = {"", "k", "m", "b"};
    const int group = ThousandsGroup(number);
    if (group <= 0) {
        return defaultFormat.empty() ? Platform::FormatShortest(number)
                                     : Platform::FormatNumber(number, defaultFormat);
    }
    const double mantissa = number / std::pow(10.0, 3.0 * group);
    std::string text = Platform::FormatNumber(mantissa, "0.0");
    if (group <= 3) text += SUFFIXES[group];
    return text;
}
