/*
 * Turns numbers and dates into text and reads dates back, without letting the C locale change the
 * result. A number becomes a Digits value, either its exact decimal expansion (fixed and custom
 * patterns) or the shortest digits that read back to it; rounding and point shifts then work on
 * those decimal digits, and the writers append them to a string. FormatNumber picks the route from
 * the pattern. Dates are ticks of local wall time since 0001-01-01 plus an offset in minutes; the
 * factories return nothing unless both the wall time and its UTC instant lie within the calendar.
 * Parsers read all fields first and check for failure once at the end.
 */
#include "platform/text/culture.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "platform/log/log.h"

namespace Platform {
namespace {

// ---- Digits --------------------------------------------------------------------------------------

// A non-negative number as significant decimal digits and the position of the point:
// value = 0.d1d2d3... * 10^point. No leading or trailing zeros are stored, so zero has no digits, and
// digits outside the stored ones read as '0'. Shifting the point (percent, thousands scaling) is exact.
struct Digits {
    // The exact expansion of a double has at most 767 significant digits; the rest is headroom.
    static constexpr int CAPACITY = 1100;
    // Filled up to count and not terminated, so it must not be used as a C string. 1000 is stored
    // as the single digit 1 with point 4, and 0.05 as the digit 5 with point -1.
    char digit[CAPACITY];
    int count = 0;
    int point = 0;

    // Reading outside the stored digits is part of the design: the writers rely on it for the
    // zeros of 1000 and for those just after the point in 0.05.
    char At(int index) const { return index >= 0 && index < count ? digit[index] : '0'; }
    bool IsZero() const { return count == 0; }
    // Integer digits without leading zeros.
    int IntegerCount() const { return count == 0 || point < 0 ? 0 : point; }

    // Restores the rule that no trailing zeros are stored; count is also used as the number of
    // significant digits, which leftover zeros would inflate.
    void TrimTrailingZeros() {
        while (count > 0 && digit[count - 1] == '0') --count;
    }

    // Rounds half away from zero to `decimals` places after the point.
    void RoundTo(int decimals) {
        // Index of the first digit to drop. For 9.96 to one decimal the point is 1 and the cut 2:
        // the 6 rounds up, the two nines roll over, and a single 1 with point 2 remains, written
        // as 10.0.
        const int cut = point + decimals;
        if (cut >= count) return;
        // The first dropped place lies before the first stored digit, so it is a zero and the
        // value rounds to nothing: 0.05 to no decimals has cut -1. A cut of exactly 0 goes on,
        // since the first digit can still round up to a 1.
        if (cut < 0) {
            count = 0;
            return;
        }
        // One digit decides, because a half and anything above it both round away from zero. A
        // double just under a half is seen as such when the digits are exact: 2.675 is stored
        // slightly lower and gives 2.67.
        const bool up = digit[cut] >= '5';
        count = cut;
        if (up) {
            int i = count - 1;
            while (i >= 0 && digit[i] == '9') --i;
            if (i < 0) {
                // All nines: they roll over to a single 1 one place further left.
                digit[0] = '1';
                count = 1;
                ++point;
                return;
            }
            ++digit[i];
            // The nines passed over on the way left have become zeros, so they are dropped instead
            // of written.
            count = i + 1;
        }
        TrimTrailingZeros();
    }
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the digits of a printf rendering, skipping whatever the C library used as its decimal point, so
// the result never depends on the locale. The first digit written stands for 10^firstDigitExponent.
void ReadRendering(const char* text, int firstDigitExponent, Digits& out) {
    // Each leading zero moves the point one place left and is not stored. For "0.05" with a first
    // exponent of 0, the point starts at 1, passes two zeros and ends at -1.
    out.count = 0;
    out.point = firstDigitExponent + 1;
    bool leading = true;
    for (const char* c = text; *c != '\0' && *c != 'e' && *c != 'E'; ++c) {
        if (!IsDigit(*c)) continue;
        if (leading && *c == '0') {
            --out.point;
            continue;
        }
        leading = false;
        if (out.count < Digits::CAPACITY) out.digit[out.count++] = *c;
    }
    // Zero has one form, no digits and point 0, however many zeros were printed.
    if (out.count == 0) out.point = 0;
    out.TrimTrailingZeros();
}

// How many digits after the point a double's exact decimal expansion has.
int ExactFractionDigits(double magnitude) {
    // frexp and the scaling by 2^53 write the value as a whole number times a power of two. If its
    // lowest set bit stands for 2^-n, the decimal expansion has exactly n fraction digits: 0.75 is
    // 3 * 2^-2 and needs 2. Zero is handled first because it has no set bit to find.
    if (magnitude == 0) return 0;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
    return lowestBit < 0 ? -lowestBit : 0;
}

// The exact value of a finite, non-negative double. The C library prints exactly when asked for every
// digit the value has, so no rounding happens here.
void ExactDigits(double magnitude, Digits& out) {
    // At most 309 integer digits, the point, 1074 fraction digits.
    char text[1400];
    // The precision covers the whole expansion, and the digits before the point are then counted
    // to learn the exponent of the first one.
    std::snprintf(text, sizeof text, "%.*f", ExactFractionDigits(magnitude), magnitude);
    int integerDigits = 0;
    while (IsDigit(text[integerDigits])) ++integerDigits;
    ReadRendering(text, integerDigits - 1, out);
}

// ---- Shortest round-trip digits ---------------------------------------------------------------------

template <typename T>
T ReadBack(const char* text) {
    // A float is read with strtof directly: going through double would round twice and could land
    // on a neighbouring float.
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// Digits as an integer mantissa times a power of ten: written without a decimal point, so reading it
// back does not depend on the locale either.
template <typename T>
T ReadScaled(uint64_t mantissa, int powerOfTen) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa), powerOfTen);
    return ReadBack<T>(text);
}

// The last digit of the mantissa stands for 10^powerOfTen, so the first stands for 10^(powerOfTen
// + length - 1): 123 with -2 has a first exponent of 0, which is 1.23.
void SetFromInteger(uint64_t mantissa, int powerOfTen, Digits& out) {
    char text[24];
    const int length = std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(mantissa));
    ReadRendering(text, powerOfTen + length - 1, out);
}

// The fewest significant digits that read back to the value, the nearest such digits when several do.
template <typename T>
void ShortestDigits(T magnitude, Digits& out) {
    // Tries one digit more each round until the text reads back as the same T. For 0.25 one digit
    // gives 2e-1, and neither it nor its neighbour 3e-1 matches; two digits give mantissa 25 and
    // power -2, which does.
    constexpr int MAX_PRECISION = std::is_same_v<T, float> ? 9 : 17;
    for (int precision = 1; precision <= MAX_PRECISION; ++precision) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(magnitude));
        const char* e = text;
        while (*e != '\0' && *e != 'e') ++e;
        const int exponent = *e == 'e' ? std::atoi(e + 1) : 0;
        uint64_t mantissa = 0;
        for (const char* c = text; c != e; ++c) {
            if (IsDigit(*c)) mantissa = mantissa * 10 + static_cast<uint64_t>(*c - '0');
        }
        // The mantissa is collected without its point, so the power drops by the number of digits
        // that stood after it.
        const int powerOfTen = exponent - (precision - 1);
        const T nearest = ReadScaled<T>(mantissa, powerOfTen);
        if (nearest == magnitude) {
            SetFromInteger(mantissa, powerOfTen, out);
            return;
        }
        // At a power of two the values that read back lie closer on one side than on the other, so the
        // nearest digits of this length can miss while their neighbour on the far side still reads back.
        const uint64_t neighbour = nearest < magnitude ? mantissa + 1 : mantissa - 1;
        if (neighbour > 0 && ReadScaled<T>(neighbour, powerOfTen) == magnitude) {
            SetFromInteger(neighbour, powerOfTen, out);
            return;
        }
    }
    // Unreachable for finite values: 17 (9) digits always read back.
    ExactDigits(static_cast<double>(magnitude), out);
}

// ---- Writing digits ----------------------------------------------------------------------------------

void AppendInteger(const Digits& digits, bool grouped, std::string& out) {
    const int count = digits.IntegerCount();
    if (count == 0) {
        out += '0';
        return;
    }
    // Position i has count - i digits from itself to the end, and a comma goes before it when that
    // is a multiple of three: 1234567 gets commas before the 2 and the 5.
    for (int i = 0; i < count; ++i) {
        if (grouped && i > 0 && (count - i) % 3 == 0) out += ',';
        out += digits.At(i);
    }
}

// A negative point yields the zeros after the decimal point by itself: 0.05 to two decimals reads
// indices -1 and 0, giving ".05".
void AppendFraction(const Digits& digits, int decimals, std::string& out) {
    if (decimals <= 0) return;
    out += '.';
    for (int i = 0; i < decimals; ++i) out += digits.At(digits.point + i);
}

// When it returns true, the text replaces what out held; otherwise out is untouched. The
// formatters call it first, because the digit code works on finite values only.
bool AppendNonFinite(double value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

// Zero returns before the sign is written, so negative zero gives "0". Plain notation is used for
// exponents from -4 up to the threshold, exclusive.
std::string FormatShortestDigits(bool negative, const Digits& digits, int precisionThreshold) {
    std::string out;
    if (digits.IsZero()) return "0";
    if (negative) out += '-';
    const int exponent = digits.point - 1;
    // A number with more digits than the threshold stays plain while all its integer digits are
    // significant. With 15, 1234567890123456 has 16 digits and exponent 15 and is written out,
    // while 10^15 has one digit and becomes "1E+15".
    const int threshold = digits.count > precisionThreshold ? digits.count : precisionThreshold;
    if (exponent < -4 || exponent >= threshold) {
        out += digits.digit[0];
        if (digits.count > 1) {
            out += '.';
            out.append(digits.digit + 1, static_cast<size_t>(digits.count - 1));
        }
        char text[16];
        std::snprintf(text, sizeof text, "E%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        out += text;
        return out;
    }
    AppendInteger(digits, false, out);
    AppendFraction(digits, digits.count > digits.point ? digits.count - digits.point : 0, out);
    return out;
}

// ---- Patterns ------------------------------------------------------------------------------------

std::string FormatFixed(double value, int decimals, bool grouped) {
    Digits digits;
    ExactDigits(std::fabs(value), digits);
    digits.RoundTo(decimals);
    std::string out;
    // The sign is decided after rounding, so -0.001 to two decimals gives "0.00" and not "-0.00".
    if (value < 0 && !digits.IsZero()) out += '-';
    AppendInteger(digits, grouped, out);
    AppendFraction(digits, decimals, out);
    return out;
}

// What a custom pattern asks for, gathered before anything is written.
struct CustomLayout {
    // The minimums count from the outermost '0' to the point, so a '#' inside that stretch pads as
    // well: "0##" asks for at least three integer digits and "0.0#0" for three decimals.
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;
    int fractionPlaceholders = 0;
    int minFractionDigits = 0;
    bool grouped = false;
    bool hasPoint = false;
    // Powers of ten to move the point by: +2 per '%', -3 per scaling comma.
    int shift = 0;
};

// Calls visit(kind, c) for every character of the pattern, with quotes and escapes resolved to literals.
enum class PatternPart { LITERAL, ZERO, HASH, POINT, COMMA, PERCENT };

// ReadLayout and FormatCustom both walk the pattern through here, so measuring and writing agree
// on what is a placeholder and what is quoted. An unclosed quote runs to the end of the pattern,
// and a lone backslash at the end is dropped.
template <typename Visit>
void WalkPattern(std::string_view pattern, Visit visit) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            for (++i; i < pattern.size() && pattern[i] != c; ++i) visit(PatternPart::LITERAL, pattern[i]);
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) visit(PatternPart::LITERAL, pattern[++i]);
        } else if (c == '0') {
            visit(PatternPart::ZERO, c);
        } else if (c == '#') {
            visit(PatternPart::HASH, c);
        } else if (c == '.') {
            visit(PatternPart::POINT, c);
        } else if (c == ',') {
            visit(PatternPart::COMMA, c);
        } else if (c == '%') {
            visit(PatternPart::PERCENT, c);
        } else {
            visit(PatternPart::LITERAL, c);
        }
    }
}

// A comma's meaning depends on what follows it, so commas wait in pendingCommas. A later integer
// placeholder makes them grouping ("#,##0"); the point or the end of the pattern makes them
// scaling, so "0,,.0" shifts by -6. Commas before the first placeholder or after the point have no
// effect.
CustomLayout ReadLayout(std::string_view pattern) {
    CustomLayout layout;
    int firstIntegerZero = -1;
    int pendingCommas = 0;
    WalkPattern(pattern, [&](PatternPart part, char) {
        const bool placeholder = part == PatternPart::ZERO || part == PatternPart::HASH;
        if (!layout.hasPoint) {
            if (placeholder) {
                if (pendingCommas > 0) layout.grouped = true;
                pendingCommas = 0;
                if (part == PatternPart::ZERO && firstIntegerZero < 0)
                    firstIntegerZero = layout.integerPlaceholders;
                ++layout.integerPlaceholders;
            } else if (part == PatternPart::COMMA) {
                if (layout.integerPlaceholders > 0) ++pendingCommas;
            } else if (part == PatternPart::POINT) {
                layout.hasPoint = true;
                layout.shift -= 3 * pendingCommas;
                pendingCommas = 0;
            }
        } else if (placeholder) {
            ++layout.fractionPlaceholders;
            if (part == PatternPart::ZERO) layout.minFractionDigits = layout.fractionPlaceholders;
        }
        if (part == PatternPart::PERCENT) layout.shift += 2;
    });
    // Commas still waiting here belong to a pattern without a point, such as "0,". A point has
    // already counted its own and reset them.
    layout.shift -= 3 * pendingCommas;
    if (firstIntegerZero >= 0) layout.minIntegerDigits = layout.integerPlaceholders - firstIntegerZero;
    return layout;
}

std::string FormatCustom(double value, std::string_view pattern) {
    const CustomLayout layout = ReadLayout(pattern);
    Digits digits;
    ExactDigits(std::fabs(value), digits);
    // The shift comes before rounding, so the decimals count on the number as shown: 0.256 with
    // "0.0%" moves its point from 0 to 2, rounds to one place and gives "25.6%".
    if (!digits.IsZero()) digits.point += layout.shift;
    digits.RoundTo(layout.fractionPlaceholders);

    // The integer digits to write, zero-padded to the pattern's minimum.
    const int significant = digits.IntegerCount();
    const int integerDigits = significant > layout.minIntegerDigits ? significant : layout.minIntegerDigits;
    const int padding = integerDigits - significant;
    // Positions count from the left over padding and digits together: 7 with "000" has padding 2
    // and reads 0, 0, 7.
    const auto integerDigit = [&](int position) {
        return position < padding ? '0' : digits.At(position - padding);
    };

    // Starts from the decimals the pattern insists on and extends to the last optional one that is
    // not zero. With "0.0##", 1.5 keeps one decimal and 1.25 keeps two.
    int fractionDigits = layout.minFractionDigits;
    for (int i = layout.fractionPlaceholders; i > fractionDigits; --i) {
        if (digits.At(digits.point + i - 1) != '0') {
            fractionDigits = i;
            break;
        }
    }

    std::string out;
    if (value < 0 && !digits.IsZero()) out += '-';
    // Grouping follows the digits left to write, not where the comma stood in the pattern.
    const auto writeIntegerDigit = [&](int position) {
        out += integerDigit(position);
        const int remaining = integerDigits - 1 - position;
        if (layout.grouped && remaining > 0 && remaining % 3 == 0) out += ',';
    };
    int integerPlaceholder = 0;
    int fractionPlaceholder = 0;
    bool afterPoint = false;
    WalkPattern(pattern, [&](PatternPart part, char c) {
        switch (part) {
            case PatternPart::ZERO:
            case PatternPart::HASH:
                if (afterPoint) {
                    if (fractionPlaceholder < fractionDigits)
                        out += digits.At(digits.point + fractionPlaceholder);
                    ++fractionPlaceholder;
                } else {
                    // The placeholders take the last digits; the first one also takes every digit beyond
                    // them.
                    const int position = integerDigits - layout.integerPlaceholders + integerPlaceholder;
                    const int from = integerPlaceholder == 0 ? 0 : position;
                    for (int p = from > 0 ? from : 0; p <= position; ++p) writeIntegerDigit(p);
                    ++integerPlaceholder;
                }
                break;
            case PatternPart::POINT:
                if (afterPoint) break;
                afterPoint = true;
                // Without a placeholder to carry them, the integer digits go just before the
                // point: 12.5 with ".00" gives "12.50", and 0.5 gives ".50".
                if (layout.integerPlaceholders == 0) {
                    for (int p = 0; p < integerDigits; ++p) writeIntegerDigit(p);
                }
                // The point is left out when no decimals remain, so 3 with "0.##" is "3".
                if (fractionDigits > 0) out += '.';
                break;
            case PatternPart::COMMA:
                break;
            case PatternPart::PERCENT:
                out += '%';
                break;
            case PatternPart::LITERAL:
                out += c;
                break;
        }
    });
    return out;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    std::string nonFinite;
    if (AppendNonFinite(value, nonFinite)) return nonFinite;
    if (pattern.empty()) return FormatShortest(value);

    // A letter followed by up to two digits is a standard pattern; anything else, "Fx" for
    // instance, is handled as a custom one. The letter alone means two decimals, while "F0" means
    // none.
    bool standard = IsAsciiLetter(pattern[0]) && pattern.size() <= 3;
    int decimals = pattern.size() > 1 ? 0 : 2;
    for (size_t i = 1; standard && i < pattern.size(); ++i) {
        standard = IsDigit(pattern[i]);
        decimals = decimals * 10 + (pattern[i] - '0');
    }
    if (!standard) return FormatCustom(value, pattern);
    switch (pattern[0]) {
        case 'F':
        case 'f':
            return FormatFixed(value, decimals, false);
        case 'N':
        case 'n':
            return FormatFixed(value, decimals, true);
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            return FormatShortest(value);
        default:
            Log::Warning("Unknown number pattern \"" + std::string(pattern) +
                         "\": writing the shortest form");
            return FormatShortest(value);
    }
}

std::string FormatShortest(double value) {
    std::string nonFinite;
    if (AppendNonFinite(value, nonFinite)) return nonFinite;
    Digits digits;
    ShortestDigits(std::fabs(value), digits);
    // Takes the sign from the value, since the digits were made from its magnitude.
    return FormatShortestDigits(value < 0, digits, 15);
}

// Needs its own search in float precision: 0.1f widened to double would print as
// 0.10000000149011612, while here one digit already reads back. The lower threshold turns 10^7
// into "1E+07".
std::string FormatFloatShortest(float value) {
    std::string nonFinite;
    if (AppendNonFinite(value, nonFinite)) return nonFinite;
    Digits digits;
    ShortestDigits(std::fabs(value), digits);
    return FormatShortestDigits(value < 0, digits, 7);
}

// ---- Dates -----------------------------------------------------------------------------------------

namespace {

// Days before each month of a common year, indexed by month - 1. The thirteenth entry closes
// December, so a month's length is the difference of two neighbours.
constexpr int DAYS_BEFORE_MONTH[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int64_t DAYS_PER_400_YEARS = 146'097;
constexpr int64_t DAYS_PER_100_YEARS = 36'524;
constexpr int64_t DAYS_PER_4_YEARS = 1'461;

// Counts the days of the complete years before this one, adding a leap day per fourth year, less
// the centuries, plus each 400th. Year 1 gives 0 and 2024 gives 738885.
int64_t DaysBeforeYear(int year) {
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// Takes off the largest cycles first, because each shorter one repeats evenly only within the
// longer. Day 738944 is 5 cycles of 400 years, no century, 5 of four years and 3 years, which
// makes 2024 with 59 days left: 31 for January, then the 29th of February.
CivilDate CivilFromDays(int64_t days) {
    const int64_t cycles400 = days / DAYS_PER_400_YEARS;
    days -= cycles400 * DAYS_PER_400_YEARS;
    int64_t cycles100 = days / DAYS_PER_100_YEARS;
    if (cycles100 == 4) cycles100 = 3;  // the last day of a leap 400th year
    days -= cycles100 * DAYS_PER_100_YEARS;
    const int64_t cycles4 = days / DAYS_PER_4_YEARS;
    days -= cycles4 * DAYS_PER_4_YEARS;
    int64_t years = days / 365;
    if (years == 4) years = 3;  // the last day of a leap year
    days -= years * 365;
    const int year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
    const int leapDay = DateTime::IsLeapYear(year) ? 1 : 0;
    int month = 1;
    while (month < 12 && days >= DAYS_BEFORE_MONTH[month] + (month >= 2 ? leapDay : 0)) ++month;
    const int64_t monthStart = DAYS_BEFORE_MONTH[month - 1] + (month > 2 ? leapDay : 0);
    return CivilDate{year, month, static_cast<int>(days - monthStart) + 1};
}

bool InTickRange(int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::MAX_TICKS;
}

bool ValidOffset(int32_t offsetMinutes) {
    return offsetMinutes >= -DateTime::MAX_OFFSET_MINUTES && offsetMinutes <= DateTime::MAX_OFFSET_MINUTES;
}

// Division and remainder split the ticks correctly only when they are not negative, which IsValid
// guarantees for values made by the factories.
int64_t Days(const DateTime& value) {
    return value.ticks / DateTime::TICKS_PER_DAY;
}
int64_t TimeOfDay(const DateTime& value) {
    return value.ticks % DateTime::TICKS_PER_DAY;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Returns a view into the caller's text, so it lives only as long as that text does.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Reads a text left to right; every read fails once one has failed.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && position_ == text_.size(); }

    void Expect(char c) {
        if (ok_ && position_ < text_.size() && text_[position_] == c) {
            ++position_;
        } else {
            ok_ = false;
        }
    }

    bool Peek(char c) const { return ok_ && position_ < text_.size() && text_[position_] == c; }

    // Between minCount and maxCount digits, as many as there are.
    int Number(int minCount, int maxCount, int* countRead = nullptr) {
        int value = 0;
        int count = 0;
        while (ok_ && count < maxCount && position_ < text_.size() && IsDigit(text_[position_])) {
            value = value * 10 + (text_[position_++] - '0');
            ++count;
        }
        if (count < minCount) ok_ = false;
        if (countRead != nullptr) *countRead = count;
        return value;
    }

    // The next two characters, upper-cased.
    bool Designator(const char* expected) {
        // Too little text is a failure, but a mismatch is not: it returns false and consumes
        // nothing, so the caller can try "PM" after "AM".
        if (!ok_ || text_.size() - position_ < 2) return ok_ = false;
        for (int i = 0; i < 2; ++i) {
            char c = text_[position_ + static_cast<size_t>(i)];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != expected[i]) return false;
        }
        position_ += 2;
        return true;
    }

    void Fail() { ok_ = false; }

private:
    std::string_view text_;
    size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    // A bad month gives 0 instead of reading outside the table.
    if (month < 1 || month > 12) return 0;
    const int days = DAYS_BEFORE_MONTH[month] - DAYS_BEFORE_MONTH[month - 1];
    return month == 2 && IsLeapYear(year) ? days + 1 : days;
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks, int32_t offsetMinutes) {
    // The month is checked before DaysInMonth is asked, and the day's upper limit depends on the
    // year. Seconds stop at 59, so a leap second is refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= TICKS_PER_SECOND) return std::nullopt;
    const int64_t days = DaysBeforeYear(year) + DAYS_BEFORE_MONTH[month - 1] +
                         (month > 2 && IsLeapYear(year) ? 1 : 0) + (day - 1);
    const int64_t seconds = (int64_t{hour} * 60 + minute) * 60 + second;
    // FromTicks makes the last check: midnight of 0001-01-01 at offset +60 passes the field
    // checks, but its UTC instant lies before the calendar, so nothing is returned.
    return FromTicks(days * TICKS_PER_DAY + seconds * TICKS_PER_SECOND + fractionTicks, offsetMinutes);
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks, int32_t offsetMinutes) {
    const DateTime value{ticks, offsetMinutes};
    if (!value.IsValid()) return std::nullopt;
    return value;
}

std::optional<DateTime> DateTime::FromUtcTicks(int64_t utcTicks, int32_t offsetMinutes) {
    // Both inputs are checked before the sum, which keeps it small enough not to overflow;
    // FromTicks then checks the resulting wall time.
    if (!InTickRange(utcTicks) || !ValidOffset(offsetMinutes)) return std::nullopt;
    return FromTicks(utcTicks + offsetMinutes * TICKS_PER_MINUTE, offsetMinutes);
}

bool DateTime::IsValid() const {
    // The order matters: UtcTicks subtracts the offset, which is known not to overflow only once
    // both parts are in range.
    return InTickRange(ticks) && ValidOffset(offsetMinutes) && InTickRange(UtcTicks());
}

// Year, Month and Day each repeat the whole conversion, which is why the date formatters call
// CivilFromDays once and take the three fields from it.
int DateTime::Year() const {
    return CivilFromDays(Days(*this)).year;
}
int DateTime::Month() const {
    return CivilFromDays(Days(*this)).month;
}
int DateTime::Day() const {
    return CivilFromDays(Days(*this)).day;
}
int DateTime::Hour() const {
    return static_cast<int>(TimeOfDay(*this) / (60 * TICKS_PER_MINUTE));
}
int DateTime::Minute() const {
    return static_cast<int>(TimeOfDay(*this) / TICKS_PER_MINUTE % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TimeOfDay(*this) / TICKS_PER_SECOND % 60);
}
int DateTime::Millisecond() const {
    // Truncates: a fraction of 1239999 ticks is 123 milliseconds.
    return static_cast<int>(FractionTicks() / 10'000);
}
int64_t DateTime::FractionTicks() const {
    return ticks % TICKS_PER_SECOND;
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Sunday is 0, so day 0 gives 1. 2024-02-29 is day 738944 and gives 4, a Thursday.
    return static_cast<int>((Days(*this) + 1) % 7);
}
int64_t DateTime::UtcTicks() const {
    return ticks - offsetMinutes * TICKS_PER_MINUTE;
}

// Keeps the instant and changes the wall time. Empty when the offset is out of range or the new
// wall time falls outside the calendar.
std::optional<DateTime> DateTime::ToOffset(int32_t newOffsetMinutes) const {
    return FromUtcTicks(UtcTicks(), newOffsetMinutes);
}

DateTime DateTime::AddTicks(int64_t delta) const {
    // The calendar spans about 3.2e18 ticks: a larger step lands on an edge all the same, and the bound
    // keeps the sums below from overflowing.
    constexpr int64_t LIMIT = 4'000'000'000'000'000'000;
    if (delta > LIMIT) delta = LIMIT;
    if (delta < -LIMIT) delta = -LIMIT;
    // Both the wall time and its UTC instant must stay within years 1-9999.
    const int64_t offsetTicks = offsetMinutes * TICKS_PER_MINUTE;
    // UTC is the wall time minus the offset, so a positive offset raises the lowest wall time
    // allowed and a negative one lowers the highest.
    const int64_t lowest = offsetTicks > 0 ? offsetTicks : 0;
    const int64_t highest = offsetTicks < 0 ? MAX_TICKS + offsetTicks : MAX_TICKS;
    int64_t result = 0;
    // The step is subtracted from the edge instead of added to the ticks, so the test itself
    // cannot overflow.
    if (delta > 0 ? ticks > highest - delta : ticks < lowest - delta) {
        Log::Warning("A date moved past the calendar's range was held at its edge");
        result = delta > 0 ? highest : lowest;
    } else {
        result = ticks + delta;
    }
    return DateTime{result, offsetMinutes};
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Beyond the calendar's span AddTicks clamps anyway; the bound keeps the conversion defined.
    constexpr double LIMIT = 4e18;
    // NaN has to be caught here: it would fail both limit comparisons below and reach llround,
    // whose result is then unspecified. Infinities are clamped by those comparisons.
    if (std::isnan(seconds)) {
        Log::Error("A date was moved by NaN seconds; it is left unchanged");
        return *this;
    }
    const double delta = seconds * static_cast<double>(TICKS_PER_SECOND);
    if (delta >= LIMIT) return AddTicks(static_cast<int64_t>(LIMIT));
    if (delta <= -LIMIT) return AddTicks(-static_cast<int64_t>(LIMIT));
    return AddTicks(std::llround(delta));
}

double DateTime::SecondsBetween(const DateTime& earlier, const DateTime& later) {
    // Compares instants, so the two offsets may differ; the result is negative when later is in
    // fact earlier. Subtracting as integers first keeps small differences exact, which converting
    // two huge tick counts to double would not.
    return static_cast<double>(later.UtcTicks() - earlier.UtcTicks()) / static_cast<double>(TICKS_PER_SECOND);
}

// Midnight and noon both show as 12: hour 0 is 12 AM, 12 is 12 PM and 13 is 1 PM. The fraction and
// the offset are not written, so ParseDateG has to be given the offset and returns whole seconds.
std::string FormatDateG(const DateTime& value) {
    const CivilDate date = CivilFromDays(Days(value));
    const int hour = value.Hour();
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", date.month, date.day, date.year, hour12,
                  value.Minute(), value.Second(), hour < 12 ? "AM" : "PM");
    return text;
}

std::optional<DateTime> ParseDateG(std::string_view text, int32_t offsetMinutes) {
    Reader reader(Trim(text));
    const int month = reader.Number(1, 2);
    reader.Expect('/');
    const int day = reader.Number(1, 2);
    reader.Expect('/');
    const int year = reader.Number(4, 4);
    reader.Expect(' ');
    const int hour12 = reader.Number(1, 2);
    reader.Expect(':');
    const int minute = reader.Number(2, 2);
    reader.Expect(':');
    const int second = reader.Number(2, 2);
    reader.Expect(' ');
    const bool am = reader.Designator("AM");
    const bool pm = !am && reader.Designator("PM");
    // The single check for all the reads above: after any failed one AtEnd is false. It also
    // refuses trailing text.
    if (!reader.AtEnd() || (!am && !pm) || hour12 < 1 || hour12 > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon is added, so 12 AM is hour 0 and 12 PM is
    // hour 12.
    const int hour = hour12 % 12 + (pm ? 12 : 0);
    return DateTime::FromParts(year, month, day, hour, minute, second, 0, offsetMinutes);
}

std::string FormatDateO(const DateTime& value) {
    const CivilDate date = CivilFromDays(Days(value));
    // The sign is written apart from the magnitude, because dividing a negative offset would put a
    // minus into both parts; -90 gives "-01:30".
    const int32_t offset = value.offsetMinutes < 0 ? -value.offsetMinutes : value.offsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", date.year, date.month,
                  date.day, value.Hour(), value.Minute(), value.Second(),
                  static_cast<long long>(value.FractionTicks()), value.offsetMinutes < 0 ? '-' : '+',
                  static_cast<int>(offset / 60), static_cast<int>(offset % 60));
    return text;
}

std::optional<DateTime> ParseDateO(std::string_view text) {
    Reader reader(Trim(text));
    const int year = reader.Number(4, 4);
    reader.Expect('-');
    const int month = reader.Number(2, 2);
    reader.Expect('-');
    const int day = reader.Number(2, 2);
    reader.Expect('T');
    const int hour = reader.Number(2, 2);
    reader.Expect(':');
    const int minute = reader.Number(2, 2);
    reader.Expect(':');
    const int second = reader.Number(2, 2);
    reader.Expect('.');
    int fractionCount = 0;
    int64_t fraction = reader.Number(1, 7, &fractionCount);
    // Scales a shorter fraction up to seven digits, which are ticks: ".5" becomes 5000000.
    for (int i = fractionCount; i < 7; ++i) fraction *= 10;
    int32_t offsetMinutes = 0;
    if (reader.Peek('Z')) {
        reader.Expect('Z');
    } else {
        const bool negative = reader.Peek('-');
        // Anything other than a minus must be a plus here, so a text with no offset at all is
        // refused.
        reader.Expect(negative ? '-' : '+');
        const int offsetHours = reader.Number(2, 2);
        reader.Expect(':');
        const int offsetRest = reader.Number(2, 2);
        // An offset such as +01:75 would otherwise pass as 135 minutes. Offsets that are too large
        // overall are refused later, by FromParts.
        if (offsetRest > 59) reader.Fail();
        offsetMinutes = (offsetHours * 60 + offsetRest) * (negative ? -1 : 1);
    }
    if (!reader.AtEnd()) return std::nullopt;
    return DateTime::FromParts(year, month, day, hour, minute, second, fraction, offsetMinutes);
}

}  // namespace Platform
