#include "platform/json/json_utility.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace Platform::detail {
namespace {

// Reading a float goes through double (that is all the parser keeps), so both the writer's round-trip check
// and the range check below assume IEEE types, where that conversion is exact or rounds.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

constexpr char HEX_DIGITS[] = "0123456789abcdef";
constexpr char REPLACEMENT_CHARACTER[] = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence a lead byte starts and the range its second byte must fall in; the
// narrower ranges after E0, ED, F0 and F4 are what exclude overlong forms, surrogates and code points past
// U+10FFFF. A length of 0 means the byte cannot start a sequence.
struct LeadByte {
    int length;
    unsigned char secondMin;
    unsigned char secondMax;
};

LeadByte ClassifyLead(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

void AppendEscapedAscii(std::string& out, unsigned char byte) {
    switch (byte) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (byte < 0x20) {
        out += "\\u00";
        out.push_back(HEX_DIGITS[byte >> 4]);
        out.push_back(HEX_DIGITS[byte & 0xF]);
    } else {
        out.push_back(static_cast<char>(byte));
    }
}

// A number as its significant digits d1..dk and the position n of the decimal point, value = 0.d1..dk x 10^n.
struct Decimal {
    bool negative = false;
    char digits[24] = {};
    int count = 0;
    int point = 0;
};

// The fewest significant digits that read back to the same value through the path the reader takes: the
// parser's strtod, then (for a float field) the conversion to float. Checking that path rather than strtof
// rules out the rare double-rounding case by construction, and 17 digits always succeed, since they
// reproduce any double exactly.
Decimal ShortestDecimal(double value, bool isFloat) {
    char text[48];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
        const double back = std::strtod(text, nullptr);
        if (isFloat ? static_cast<float>(back) == static_cast<float>(value) : back == value) break;
    }
    // The text is "[-]d[<point>ddd]e<sign>xx". The decimal point follows the C locale, so it is skipped
    // rather than matched: the written number always uses '.', whatever the locale says.
    Decimal decimal;
    const char* c = text;
    if (*c == '-') {
        decimal.negative = true;
        ++c;
    }
    for (; *c != '\0' && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9' && decimal.count < static_cast<int>(sizeof decimal.digits)) {
            decimal.digits[decimal.count++] = *c;
        }
    }
    const int exponent = *c == 'e' ? static_cast<int>(std::strtol(c + 1, nullptr, 10)) : 0;
    while (decimal.count > 1 && decimal.digits[decimal.count - 1] == '0') --decimal.count;
    decimal.point = exponent + 1;
    return decimal;
}

// JavaScript's layout of a shortest decimal, with ".0" on whole numbers.
void AppendDecimal(std::string& out, const Decimal& decimal) {
    const int k = decimal.count;
    const int n = decimal.point;
    if (decimal.negative) out.push_back('-');
    if (k <= n && n <= 21) {
        out.append(decimal.digits, k);
        out.append(n - k, '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        out.append(decimal.digits, n);
        out.push_back('.');
        out.append(decimal.digits + n, k - n);
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(-n, '0');
        out.append(decimal.digits, k);
    } else {
        out.push_back(decimal.digits[0]);
        if (k > 1) {
            out.push_back('.');
            out.append(decimal.digits + 1, k - 1);
        }
        out.push_back('e');
        out.push_back(n - 1 >= 0 ? '+' : '-');
        char exponent[8];
        const auto [end, error] =
            std::to_chars(exponent, exponent + sizeof exponent, n - 1 >= 0 ? n - 1 : 1 - n);
        (void)error;
        out.append(exponent, end);
    }
}

void AppendNumber(std::string& out, double value, bool isFloat, const JsonPath& path) {
    if (!std::isfinite(value)) {
        Log::Warning("JsonUtility: \"" + path.ToString() + "\" is " +
                     (std::isnan(value) ? "NaN" : "infinite") + ", which JSON cannot hold; wrote 0.0");
        out += "0.0";
        return;
    }
    AppendDecimal(out, ShortestDecimal(value, isFloat));
}

std::string Describe(const nlohmann::json& json) {
    if (json.is_number_float()) return "a number with a fraction or exponent";
    if (json.is_number()) return "an integer";
    if (json.is_boolean()) return "a boolean";
    if (json.is_string()) return "a string";
    if (json.is_array()) return "an array";
    if (json.is_object()) return "an object";
    return "null";
}

void WarnMismatch(const JsonPath& path, std::string_view expected, const nlohmann::json& found) {
    Log::Warning("JsonUtility: \"" + path.ToString() + "\" should be " + std::string(expected) + " but is " +
                 Describe(found) + "; kept the current value");
}

void WarnOutOfRange(const JsonPath& path, const std::string& found) {
    Log::Warning("JsonUtility: \"" + path.ToString() + "\" is " + found +
                 ", out of range for the field; kept the current value");
}

// Counts nesting without parsing, so a text that would nest deeper than the limit never reaches the parser
// (whose tree could then be too deep to copy, compare or even free on a small stack). Brackets inside
// strings do not count. On text that is not JSON the count may be off, but only after the point where the
// parser will stop anyway, so it never lets through anything the parser would nest deeper.
bool WithinDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// Only asked after a parse has failed, to say where and why. The parser's message may quote the offending
// bytes, which need not be UTF-8, so those are masked before they reach the log.
class ParseErrorReader : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string message = "not valid JSON";

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        message = error.what();
        for (char& c : message) {
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        }
        return false;
    }
};

}  // namespace

std::string JsonPath::ToString() const {
    std::string text;
    for (const Segment& segment : segments) {
        if (segment.isIndex) {
            text += '[' + std::to_string(segment.index) + ']';
        } else {
            if (!text.empty()) text += '.';
            text.append(segment.name);
        }
    }
    return text.empty() ? "(root)" : text;
}

void AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            AppendEscapedAscii(out, byte);
            ++i;
            continue;
        }
        const LeadByte lead = ClassifyLead(byte);
        if (lead.length == 0) {
            out += REPLACEMENT_CHARACTER;
            ++i;
            continue;
        }
        // A sequence broken at byte j becomes one replacement character and reading resumes at j, which may
        // itself start a good sequence: the usual practice, and the same as the parser library's replacement.
        size_t j = i + 1;
        bool complete = true;
        for (int n = 1; n < lead.length; ++n, ++j) {
            if (j >= size) {
                complete = false;
                break;
            }
            const auto next = static_cast<unsigned char>(text[j]);
            const unsigned char min = n == 1 ? lead.secondMin : 0x80;
            const unsigned char max = n == 1 ? lead.secondMax : 0xBF;
            if (next < min || next > max) {
                complete = false;
                break;
            }
        }
        if (complete) {
            out.append(text.data() + i, j - i);
        } else {
            out += REPLACEMENT_CHARACTER;
        }
        i = j;
    }
    out.push_back('"');
}

void AppendSigned(std::string& out, int64_t value) {
    char text[24];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    (void)error;
    out.append(text, end);
}

void AppendUnsigned(std::string& out, uint64_t value) {
    char text[24];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    (void)error;
    out.append(text, end);
}

void AppendFloat(std::string& out, float value, const JsonPath& path) {
    AppendNumber(out, value, true, path);
}

void AppendDouble(std::string& out, double value, const JsonPath& path) {
    AppendNumber(out, value, false, path);
}

bool ReadBool(const nlohmann::json& json, bool& out, const JsonPath& path) {
    if (!json.is_boolean()) {
        WarnMismatch(path, "a boolean", json);
        return false;
    }
    out = json.get<bool>();
    return true;
}

bool ReadSigned(const nlohmann::json& json, int64_t min, int64_t max, int64_t& out, const JsonPath& path) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (max < 0 || value > static_cast<uint64_t>(max)) {
            WarnOutOfRange(path, std::to_string(value));
            return false;
        }
        out = static_cast<int64_t>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<int64_t>();
        if (value < min || value > max) {
            WarnOutOfRange(path, std::to_string(value));
            return false;
        }
        out = value;
        return true;
    }
    WarnMismatch(path, "an integer", json);
    return false;
}

bool ReadUnsigned(const nlohmann::json& json, uint64_t max, uint64_t& out, const JsonPath& path) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > max) {
            WarnOutOfRange(path, std::to_string(value));
            return false;
        }
        out = value;
        return true;
    }
    if (json.is_number_integer()) {
        // The parser keeps non-negative integers as unsigned, so a signed one is negative.
        WarnOutOfRange(path, std::to_string(json.get<int64_t>()));
        return false;
    }
    WarnMismatch(path, "an integer", json);
    return false;
}

bool ReadDouble(const nlohmann::json& json, double& out, const JsonPath& path) {
    if (!json.is_number()) {
        WarnMismatch(path, "a number", json);
        return false;
    }
    // The parser refuses numbers past the double range, so whatever it kept is finite.
    out = json.get<double>();
    return true;
}

bool ReadFloat(const nlohmann::json& json, float& out, const JsonPath& path) {
    double value = 0;
    if (!ReadDouble(json, value, path)) return false;
    const auto narrowed = static_cast<float>(value);
    if (!std::isfinite(narrowed)) {
        WarnOutOfRange(path, json.dump());
        return false;
    }
    out = narrowed;
    return true;
}

bool ReadString(const nlohmann::json& json, std::string& out, const JsonPath& path) {
    if (!json.is_string()) {
        WarnMismatch(path, "a string", json);
        return false;
    }
    out = json.get_ref<const std::string&>();
    return true;
}

bool ExpectObject(const nlohmann::json& json, const JsonPath& path) {
    if (json.is_object()) return true;
    WarnMismatch(path, "an object", json);
    return false;
}

bool ExpectArray(const nlohmann::json& json, const JsonPath& path) {
    if (json.is_array()) return true;
    WarnMismatch(path, "an array", json);
    return false;
}

const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

size_t ArraySize(const nlohmann::json& array) {
    return array.size();
}

const nlohmann::json& ArrayElement(const nlohmann::json& array, size_t index) {
    return array[index];
}

bool ParseObject(std::string_view text, ReadRoot read, void* record) {
    if (!WithinDepth(text, JsonUtility::MAX_DEPTH)) {
        Log::Warning("JsonUtility: text nests deeper than " + std::to_string(JsonUtility::MAX_DEPTH) +
                     " arrays and objects; nothing was read");
        return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    const nlohmann::json root = nlohmann::json::parse(begin, end, nullptr, false);
    if (root.is_discarded()) {
        ParseErrorReader error;
        nlohmann::json::sax_parse(begin, end, &error);
        Log::Warning("JsonUtility: text is not valid JSON (" + error.message + "); nothing was read");
        return false;
    }
    if (!root.is_object()) {
        Log::Warning("JsonUtility: text is " + Describe(root) + ", not an object; nothing was read");
        return false;
    }
    read(root, record);
    return true;
}

}  // namespace Platform::detail
