// Arbitrary bytes against JsonUtility. Whatever loads must write back to text that loads to the same record,
// silently and to the same bytes; any byte string stored in a field must still write valid JSON; and any
// float or double bit pattern must write text that reads back to the same bits.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/json/json_utility.h"
#include "platform/log/log.h"

namespace {

// With a fixed int16_t base, a Kind can hold values between the enumerators, such as 4, and not
// just the three named here.
enum class Kind : int16_t { None = 0, Some = 5, Other = -3 };

struct Leaf {
    std::string uuid;
    bool unlocked = false;
    int level = 0;
    std::vector<std::vector<int64_t>> table;

    // A member left out of this list would keep its default in both records, so the round trip
    // would pass without testing it.
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("uuid", uuid);
        f("unlocked", unlocked);
        f("level", level);
        f("table", table);
    }
    bool operator==(const Leaf&) const = default;
};

struct Branch {
    std::vector<Leaf> leaves;
    Kind kind = Kind::None;
    double weight = 0;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("leaves", leaves);
        f("kind", kind);
        f("weight", weight);
    }
    bool operator==(const Branch&) const = default;
};

struct Root {
    bool flag = false;
    int32_t count = 0;
    int64_t bigCount = 0;
    uint32_t coins = 0;
    uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    Kind kind = Kind::None;
    // The elements of vector<bool> are proxies, not bool references, so this field needs different
    // handling from the other vectors.
    std::vector<bool> switches;
    std::vector<float> ratios;
    std::vector<std::string> tags;
    Branch branch;
    std::vector<Branch> branches;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("flag", flag);
        f("count", count);
        f("bigCount", bigCount);
        f("coins", coins);
        f("small", small);
        f("ratio", ratio);
        f("precise", precise);
        f("label", label);
        f("kind", kind);
        f("switches", switches);
        f("ratios", ratios);
        f("tags", tags);
        f("branch", branch);
        f("branches", branches);
    }
    // Reading never stores NaN (JSON cannot spell it), so plain == is the right comparison here.
    bool operator==(const Root&) const = default;
};

template <class V>
struct Single {
    V value{};

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("value", value);
    }
};

// Being noreturn, this lets callers dereference an optional right after checking it. The abort is
// what makes the fuzzer keep the input.
[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "json_fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

void CheckRecordRoundTrip(std::string_view input) {
    const std::optional<Root> loaded = Platform::JsonUtility::FromJson<Root>(input);
    // Input that does not load is a normal outcome. The checks below start from the loaded record,
    // since the input's own spacing or field order need not survive.
    if (!loaded) return;
    const std::string text = Platform::JsonUtility::ToJson(*loaded);
    if (!nlohmann::json::accept(text)) Fail("wrote invalid JSON", text);
    // Drops the warnings the arbitrary input may have caused, so the count below covers only the
    // reading of our own output.
    Platform::Log::Clear();
    const std::optional<Root> back = Platform::JsonUtility::FromJson<Root>(text);
    if (!back) Fail("own output did not load", text);
    if (Platform::Log::Count(Platform::LogLevel::Warning) != 0) Fail("own output loaded with warnings", text);
    if (!(*back == *loaded)) Fail("round trip changed the record", text);
    // Record equality treats 0.0 and -0.0 as the same; comparing the text can also reveal a lost
    // sign.
    if (Platform::JsonUtility::ToJson(*back) != text) Fail("second write differs", text);
}

void CheckStringBytes(std::string_view input) {
    const std::string bytes(input);
    const std::string text = Platform::JsonUtility::ToJson(Single<std::string>{bytes});
    const nlohmann::json reference = {{"value", bytes}};
    // Compact output with non-ASCII characters left unescaped. The replace handler puts U+FFFD in
    // place of invalid UTF-8, so a lone 0xFF byte becomes EF BF BD.
    if (text != reference.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {
        Fail("string escaping differs from the reference", text);
    }
    bool validUtf8 = true;
    try {
        // Without the replace handler, dump throws on invalid UTF-8, which makes it the validity
        // test here.
        static_cast<void>(reference.dump());
    } catch (const nlohmann::json::exception&) {
        validUtf8 = false;
    }
    const std::optional<Single<std::string>> back =
        Platform::JsonUtility::FromJson<Single<std::string>>(text);
    if (!back) Fail("escaped string did not load", text);
    // Replaced bytes cannot be recovered, so only valid input has to come back unchanged; invalid
    // input just has to load.
    if (validUtf8 && back->value != bytes) Fail("valid UTF-8 string changed", text);
}

template <class F, class Bits>
void CheckNumberBits(std::string_view input) {
    // Only the leading bytes are used: a 5-byte input tests a float but is too short for a double.
    if (input.size() < sizeof(Bits)) return;
    F value;
    std::memcpy(&value, input.data(), sizeof value);
    const std::string text = Platform::JsonUtility::ToJson(Single<F>{value});
    const std::optional<Single<F>> back = Platform::JsonUtility::FromJson<Single<F>>(text);
    if (!back) Fail("number text did not load", text);
    // JSON has no NaN or infinity, so those must read back as positive zero: float bits 0x7f800000
    // are expected to return as 0.
    const F expected = std::isfinite(value) ? value : F(0);
    Bits want;
    Bits got;
    std::memcpy(&want, &expected, sizeof want);
    std::memcpy(&got, &back->value, sizeof got);
    // Comparing bits instead of values tells -0.0 from 0.0, which == would not.
    if (want != got) Fail("number did not read back to the same bits", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initialiser runs once per process, so the echo is switched off on the first input
    // only.
    static const bool quiet = (Platform::Log::SetEcho(false), true);
    static_cast<void>(quiet);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckRecordRoundTrip(input);
    CheckStringBytes(input);
    CheckNumberBits<float, uint32_t>(input);
    CheckNumberBits<double, uint64_t>(input);
    // One process runs many inputs, so entries left in the log would otherwise carry over to the
    // next.
    Platform::Log::Clear();
    return 0;
}
