#pragma once
// The one culture every number and date is written and read in.
//
// Saves, logs and labels must read the same on every build, phone and browser, whatever the
// device's language settings say, so the game never consults the C locale (and never calls setlocale).
// The culture, once and for all:
//
//   decimal point          "."
//   group separator        ","   (groups of three digits)
//   negative sign          "-"   (zero after rounding is never signed: "-0.04" with "0.0" is "0.0")
//   AM / PM designators    "AM" / "PM"
//   NaN, infinities        "NaN", "Infinity", "-Infinity"
//   general date ("G")     M/d/yyyy h:mm:ss tt              12/3/2026 4:05:09 PM
//   round-trip date ("O")  yyyy-MM-ddTHH:mm:ss.fffffffzzz   2026-12-23T04:43:45.1234567+01:00
//
// Rounding of fixed digit counts is half away from zero on the exact binary value of the double, not on
// its shortest text: 0.25 is exactly a half and becomes "0.3" with "0.0", but 2.15 is stored as
// 2.14999999999999991118... and becomes "2.1". Authored numbers that must round up should be written so
// their stored value lies above the half.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Formats with a numeric pattern.
//
// Standard patterns: a letter and an optional count of decimals (0-99, default 2):
//   "F<n>"  fixed point             1234.5 "F1" -> "1234.5"
//   "N<n>"  fixed point, grouped    1234.5 "N2" -> "1,234.50"
//   "G", "R"                        the shortest text (FormatShortest); a digit count after them is ignored
// Custom patterns, anything else:
//   '0'      a digit, always written (leading and trailing zeros pad to the count of '0's)
//   '#'      a digit, written only when significant
//   '.'      the decimal point (the first one; it is left out when no decimal is written)
//   ','      between integer placeholders: group the digits by three ("#,##0");
//            directly before the point or the end of the integer placeholders: divide by 1000 each
//   '%'      multiply by 100 and write '%'
//   'x' "x"  quoted text, written as is;  \c  the character c
//   other    written as is, at its place among the digits
// Integer digits beyond the placeholders are all written at the first one. Patterns with sections (';')
// and exponent placeholders ("0.0E+00") are not supported: ';' and 'E' are plain characters here.
// An empty pattern, or a standard-looking one with an unknown letter (logged), gives the shortest text.
std::string FormatNumber(double value, std::string_view pattern);

// The shortest text that reads back to the same double: the game's default number text.
// Integers have no point ("999", "-5"), negative zero is "0". Scientific form ("1E+15", "1.5E-05": the
// shortest mantissa, "E+" or "E-", at least two exponent digits) is used when the decimal exponent x
// (value = d.ddd * 10^x) is below -4, or is at least 15 and at least the number of significant digits,
// so that every double of up to 15 digits, and 16- or 17-digit integers, read as plain numbers.
std::string FormatShortest(double value);

// The same for floats (reading back to the same float). The exponent threshold is 7 instead of 15:
// 16777216 stays "16777216" (eight significant digits) but 1E+07 is scientific.
std::string FormatFloatShortest(float value);

// A local wall-clock date and time, with 100-nanosecond precision, and how far that wall clock is ahead
// of UTC. Proleptic Gregorian calendar, years 1 to 9999; both the wall time and its UTC instant must lie
// in that range. Two values are equal when both the wall time and the offset are (the same instant seen
// from two time zones is not equal; compare UtcTicks for that).
struct DateTime {
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    // The last tick of 9999-12-31.
    static constexpr int64_t MAX_TICKS = 3'652'059 * TICKS_PER_DAY - 1;
    // Time zones in use lie within 14 hours of UTC.
    static constexpr int32_t MAX_OFFSET_MINUTES = 14 * 60;

    // 100 ns units since 0001-01-01T00:00:00 on the wall clock.
    int64_t ticks = 0;
    // Minutes the wall clock is ahead of UTC (+60 for UTC+01:00).
    int32_t offsetMinutes = 0;

    // Nullopt for an impossible date (2/29/2025), a field out of range, or an instant outside years 1-9999.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             int64_t fractionTicks, int32_t offsetMinutes);
    static std::optional<DateTime> FromTicks(int64_t ticks, int32_t offsetMinutes);
    // The wall time at that offset for a UTC instant.
    static std::optional<DateTime> FromUtcTicks(int64_t utcTicks, int32_t offsetMinutes);

    static bool IsLeapYear(int year);
    // Zero for a month outside 1-12.
    static int DaysInMonth(int year, int month);

    bool IsValid() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0-9'999'999 ticks within the second.
    int64_t FractionTicks() const;
    // 0 is Sunday.
    int DayOfWeek() const;
    int64_t UtcTicks() const;

    // The same instant on a wall clock with another offset (nullopt when that leaves years 1-9999).
    std::optional<DateTime> ToOffset(int32_t newOffsetMinutes) const;
    // Moves the instant by whole ticks (seconds rounded to the nearest tick); the offset is kept. A result
    // outside years 1-9999 is clamped to the edge and logged, since a clock must always read something.
    DateTime AddTicks(int64_t delta) const;
    DateTime AddSeconds(double seconds) const;

    // Seconds from one instant to the other (negative when `later` is earlier), whatever their offsets.
    static double SecondsBetween(const DateTime& earlier, const DateTime& later);

    bool operator==(const DateTime&) const = default;
};

// "12/3/2026 4:05:09 PM": no leading zeros on month, day and hour, 12-hour clock (0 h is 12 AM, 12 h is
// 12 PM). The fraction of the second and the offset are not written.
std::string FormatDateG(const DateTime& value);
// Reads exactly that pattern: month, day and hour of one or two digits, a four-digit year, two-digit
// minutes and seconds, single spaces, AM or PM in any case; whitespace around the text is ignored. The
// text carries no offset, so the caller says which one the wall clock had.
std::optional<DateTime> ParseDateG(std::string_view text, int32_t offsetMinutes);

// "2026-12-23T04:43:45.1234567+01:00": seven fractional digits and the offset ("+00:00" for UTC).
std::string FormatDateO(const DateTime& value);
// Reads that form with 1 to 7 fractional digits and either "+hh:mm", "-hh:mm" or "Z" as the offset;
// whitespace around the text is ignored. Everything else is nullopt.
std::optional<DateTime> ParseDateO(std::string_view text);

}  // namespace Platform
