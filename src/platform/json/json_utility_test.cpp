/*
 * Exercises JsonUtility in both directions with small records that together reach the supported
 * field kinds. Writing tests compare the produced text exactly; reading tests apply a text to a
 * record and compare the whole record through its defaulted operator==, so an unintended change to
 * another field shows up too. Warnings are checked through the static Log, whose contents outlive
 * a single test, so the fixture clears it first and loops that look for a warning per case clear
 * it again.
 */
#include "platform/json/json_utility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace Platform {
namespace {

// An aggregate, so tests fill it by position: {"a1", true, 2, "Emails"} depends on the declaration
// order of the members as much as the saved text depends on the order in DescribeFields.
struct WorkTaskInfo {
    std::string uuid;
    bool unlocked = false;
    int level = 0;
    std::string name;

    template <class Fields>
    void DescribeFields(Fields& f) {
        // This order is the member order in the written text. Reading looks members up by name, so
        // swapping two calls would break only the tests that compare text.
        f("uuid", uuid);
        f("unlocked", unlocked);
        f("level", level);
        f("name", name);
    }
    bool operator==(const WorkTaskInfo&) const = default;
};

// ToJson and FromJson accept records only, so a bare vector needs a wrapper like this to become
// the root object.
struct SaveableWorkTasks {
    std::vector<WorkTaskInfo> workTasks;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("workTasks", workTasks);
    }
};

// The gap and the negative value make sure the underlying integer is written, not a position in
// the list. An enum class has int as its fixed underlying type, which JsonEnum requires.
enum class Mood { Calm = 0, Busy = 3, Tired = -2 };
// An unscoped enum meets JsonEnum only with an explicit underlying type. uint8_t is not among the
// types JsonCharacter lists, so SLOT_SOFA is written as 1 and reading accepts 0 to 255.
enum Slot : uint8_t { SLOT_DESK = 0, SLOT_SOFA = 1 };

// Reaches each supported branch of WriteValue and ReadValue. A field added here also belongs in
// DescribeFields, and in Filled with a non-default value, or the tests will not notice it being
// lost.
struct Everything {
    bool flag = false;
    int32_t count = 0;
    int64_t bigCount = 0;
    uint32_t coins = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    Mood mood = Mood::Calm;
    Slot slot = SLOT_DESK;
    std::vector<int> levels;
    std::vector<std::vector<float>> grid;
    // Iterating a vector<bool> yields proxy objects rather than bool. The writer converts each
    // element to value_type before calling WriteValue, otherwise no branch would match; this field
    // keeps that conversion compiled and tested.
    std::vector<bool> switches;
    std::vector<std::string> tags;
    WorkTaskInfo current;
    std::vector<WorkTaskInfo> tasks;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("flag", flag);
        f("count", count);
        f("bigCount", bigCount);
        f("coins", coins);
        f("ratio", ratio);
        f("precise", precise);
        f("label", label);
        f("mood", mood);
        f("slot", slot);
        f("levels", levels);
        f("grid", grid);
        f("switches", switches);
        f("tags", tags);
        f("current", current);
        f("tasks", tasks);
    }
    // Floating-point members compare by value, so -0.0 equals 0.0 and NaN differs from itself.
    // Tests that care about either must look at the text or the sign bit.
    bool operator==(const Everything&) const = default;
};

// Reduces the output to {"value":...}, so a table of cases has to spell out only the value's own
// text.
template <class V>
struct Single {
    V value{};

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("value", value);
    }
};

// Non-default everywhere, so a kept value cannot be mistaken for a reset one.
Everything Filled() {
    Everything e;
    e.flag = true;
    e.count = -7;
    // Larger than 32 bits can hold, so a truncated value would not compare equal.
    e.bigCount = 5000000000;
    e.coins = 12;
    e.ratio = 0.25f;
    e.precise = 2.5;
    e.label = "kept";
    e.mood = Mood::Busy;
    e.slot = SLOT_SOFA;
    e.levels = {4, 5};
    e.grid = {{1.5f}, {}};
    e.switches = {false, true};
    e.tags = {"a"};
    e.current = {"c1", true, 3, "Coffee"};
    e.tasks = {{"t1", false, 1, "Emails"}};
    return e;
}

class JsonUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Some tests expect a warning count of zero, which holds only if entries left by earlier
        // tests are gone.
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_F(JsonUtilityTest, WritesTheSavedFormByteForByte) {
    SaveableWorkTasks tasks;
    tasks.workTasks.push_back({"a1", true, 2, "Emails"});
    EXPECT_EQ(JsonUtility::ToJson(tasks),
              R"({"workTasks":[{"uuid":"a1","unlocked":true,"level":2,"name":"Emails"}]})");
    EXPECT_EQ(JsonUtility::ToJson(SaveableWorkTasks{}), R"({"workTasks":[]})");
}

TEST_F(JsonUtilityTest, WritesEveryFieldKind) {
    Everything e;
    e.flag = true;
    // 2147483648 does not fit an int, so the minimum is built from two values that do.
    e.count = -2147483647 - 1;
    // This is 2^53 + 1, which a double cannot hold. If integers passed through double, the text
    // would end in 992 instead of 993.
    e.bigCount = 9007199254740993;
    e.coins = 4294967295u;
    // Must be formatted as a float: widened to double first, the shortest text would be
    // 0.10000000149011612 rather than 0.1.
    e.ratio = 0.1f;
    e.precise = 1.0;
    e.label = "say \"hi\"\\ \n\t\x01 caf\xC3\xA9 \xE2\x98\x95 \xF0\x9F\x98\x80";
    e.mood = Mood::Tired;
    e.slot = SLOT_SOFA;
    e.levels = {1, -2};
    e.grid = {{0.5f, 2.0f}, {}};
    e.switches = {true, false};
    e.tags = {"x", ""};
    e.current = {"u", false, 0, ""};
    e.tasks = {{"a", true, 1, "A"}, {"b", false, 2, "B"}};

    // The raw literals contain the non-ASCII characters themselves, so they match the \x bytes in
    // label only when this source is compiled as UTF-8.
    const std::string expected =
        R"({"flag":true,"count":-2147483648,"bigCount":9007199254740993,"coins":4294967295,"ratio":0.1,)"
        R"("precise":1.0,"label":"say \"hi\"\\ \n\t\u0001 café ☕ 😀","mood":-2,"slot":1,"levels":[1,-2],)"
        R"("grid":[[0.5,2.0],[]],"switches":[true,false],"tags":["x",""],)"
        R"("current":{"uuid":"u","unlocked":false,"level":0,"name":""},)"
        R"("tasks":[{"uuid":"a","unlocked":true,"level":1,"name":"A"},)"
        R"({"uuid":"b","unlocked":false,"level":2,"name":"B"}]})";
    EXPECT_EQ(JsonUtility::ToJson(e), expected);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(JsonUtilityTest, RoundTripsEveryFieldKindIncludingExtremes) {
    Everything extremes = Filled();
    extremes.count = std::numeric_limits<int32_t>::max();
    extremes.bigCount = std::numeric_limits<int64_t>::min();
    extremes.coins = std::numeric_limits<uint32_t>::max();
    extremes.ratio = std::numeric_limits<float>::max();
    extremes.precise = std::numeric_limits<double>::denorm_min();
    // The length is given because the literal contains a NUL, where the constructor taking only a
    // pointer would stop: 3 + 1 + 6 + 1 + 1 + 1 + 4 = 17 bytes.
    extremes.label = std::string("nul\0inside \x7F \xF4\x8F\xBF\xBF", 17);
    extremes.mood = static_cast<Mood>(42);  // not a named value, still an int: kept as written
    // Subnormals, negative zero and values on both sides of the fixed and exponent layouts, where
    // a formatter or parser is most likely to lose digits or a sign.
    extremes.grid = {{std::numeric_limits<float>::denorm_min(), -0.0f, 3.0e-39f}, {1e21f, 123456789.0f}};
    extremes.tasks.assign(3, WorkTaskInfo{"\"", true, -1, "\\"});

    for (const Everything& original : {Everything{}, Filled(), extremes}) {
        const std::string text = JsonUtility::ToJson(original);
        const std::optional<Everything> back = JsonUtility::FromJson<Everything>(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, original) << text;
        // Writing again catches what operator== cannot see: a -0.0 read back as 0.0 compares
        // equal, but its text changes from -0.0 to 0.0.
        EXPECT_EQ(JsonUtility::ToJson(*back), text);
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(JsonUtilityTest, WritesFloatsAsShortestRoundTripText) {
    struct Case {
        float value;
        const char* text;
    };
    // 123456789 is not representable as a float; the nearest is 123456792. The digits 12345679 are
    // enough to identify it, and a zero fills the last place, giving 123456790.0. The pairs 1e20
    // with 1e21 and 0.000001 with 1.5e-7 sit on either side of the switch to exponent form.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {100.0f, "100.0"},
        {-2.5f, "-2.5"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {123.45f, "123.45"},
        {16777216.0f, "16777216.0"},
        {123456789.0f, "123456790.0"},
        {0.000001f, "0.000001"},
        {1.5e-7f, "1.5e-7"},
        {1e21f, "1e+21"},
        {1e20f, "100000000000000000000.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonUtility::ToJson(Single<float>{c.value}), std::string(R"({"value":)") + c.text + "}");
    }
}

TEST_F(JsonUtilityTest, WritesDoublesAsShortestRoundTripText) {
    struct Case {
        double value;
        const char* text;
    };
    // 9007199254740993.0 lies halfway between two doubles and the compiler already rounds it to
    // the even one, so 992 is the exact stored value and not a writing error.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {2.0, "2.0"},
        {1e300, "1e+300"},
        {-1.25e-10, "-1.25e-10"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {9007199254740993.0, "9007199254740992.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonUtility::ToJson(Single<double>{c.value}), std::string(R"({"value":)") + c.text + "}");
    }
}

TEST_F(JsonUtilityTest, WritesNonFiniteNumbersAsZeroWithAWarning) {
    Everything e;
    e.ratio = std::numeric_limits<float>::quiet_NaN();
    e.tasks.resize(1);
    // Placing the infinity in the second column of the second row makes the warning path carry two
    // indices, so a missed Pop or a wrong index would show in grid[1][1].
    e.grid = {{}, {1.0f, -std::numeric_limits<float>::infinity()}};
    const std::string text = JsonUtility::ToJson(e);

    EXPECT_NE(text.find(R"("ratio":0.0,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("grid":[[],[1.0,0.0]])"), std::string::npos) << text;
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"ratio\" is NaN"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"grid[1][1]\" is infinite"));
    EXPECT_TRUE(nlohmann::json::accept(text));
}

TEST_F(JsonUtilityTest, ReplacesBrokenUtf8SoTheOutputStaysValid) {
    struct Case {
        std::string bytes;
        std::string written;
    };
    const std::string R = "\xEF\xBF\xBD";
    // A cut-off but so far valid prefix is replaced as one unit, so E2 98 gives one U+FFFD. Where
    // the second byte cannot follow the first, as in ED A0 80, each byte counts separately and
    // gives three. The first case is split in two literals because the hex escape would otherwise
    // swallow the b as another digit.
    const Case cases[] = {
        {std::string("a\xFF") + "b", "a" + R + "b"},
        {"\xE2\x98", R},                           // cut off at the end
        {"\xE2\x98x", R + "x"},                    // cut off by a good byte, which survives
        {"\xC0\xAF", R + R},                       // overlong
        {"\xED\xA0\x80", R + R + R},               // surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},       // past U+10FFFF
        {"\x80\xE2\x98\x95", R + "\xE2\x98\x95"},  // stray continuation, then a good sequence
        {"\xF0\x9F\x98\xE2\x98\x95", R + "\xE2\x98\x95"},
    };
    for (const Case& c : cases) {
        const std::string text = JsonUtility::ToJson(Single<std::string>{c.bytes});
        EXPECT_EQ(text, R"({"value":")" + c.written + "\"}");
        // The parser library's own replacement is the reference for what "one per broken sequence" means.
        const nlohmann::json reference = {{"value", c.bytes}};
        // Indent -1 selects the compact form and the false leaves non-ASCII text unescaped, both
        // matching ToJson. The library's default error handler would throw on these bytes.
        EXPECT_EQ(text, reference.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        EXPECT_TRUE(nlohmann::json::accept(text));
    }
}

TEST_F(JsonUtilityTest, RefusesTextThatIsNotOneJsonObject) {
    const std::string deepArrays(100000, '[');
    std::string deepObjects;
    for (int i = 0; i < 50000; ++i) deepObjects += R"({"a":)";
    // The list mixes valid JSON whose root is not an object, malformed text, invalid UTF-8 and
    // excessive depth. 1e400 exceeds even a double, so the parser rejects the whole text, unlike
    // 1e39 for a float field, which costs only that member. The last entry must stay a depth case
    // for the check after the loop.
    const std::string cases[] = {
        "",
        "   ",
        "null",
        "[]",
        "42",
        R"("text")",
        R"({"count":1)",
        R"({"count":1,})",
        R"({"count":1} trailing)",
        R"({"label":"unterminated)",
        std::string("{\"label\":\"bad \xFF") + " byte\"}",
        "{\"label\":\"\xED\xA0\x80\"}",
        R"({"precise":1e400})",
        R"({'count':1})",
        deepArrays,
        deepObjects,
        R"({"tags":)" + deepArrays,
    };
    for (const std::string& text : cases) {
        Log::Clear();
        Everything record = Filled();
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(text, record)) << text.substr(0, 40);
        EXPECT_EQ(record, Filled()) << text.substr(0, 40);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "nothing was read")) << text.substr(0, 40);
        EXPECT_FALSE(JsonUtility::FromJson<Everything>(text).has_value());
    }
    // The log is cleared at the start of each pass, so this sees only the warnings of the last
    // case, the deep arrays inside tags.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "deeper than 64"));
}

TEST_F(JsonUtilityTest, DepthLimitCountsTheRootAndIgnoresBracketsInStrings) {
    auto nested = [](int arrays) {
        return R"({"unknown":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
    };
    // The root object is one level, so 63 arrays reach exactly 64 and pass, while 64 arrays make
    // 65 and are refused. The unknown member shows that depth counts even where no field reads the
    // value.
    EXPECT_TRUE(JsonUtility::FromJson<Everything>(nested(JsonUtility::MAX_DEPTH - 1)).has_value());
    EXPECT_FALSE(JsonUtility::FromJson<Everything>(nested(JsonUtility::MAX_DEPTH)).has_value());

    // In the JSON text this is an escaped quote, the brackets, and an escaped backslash right
    // before the closing quote. A depth scan that mishandled either escape would lose track of
    // where the string ends and count the brackets.
    const std::string brackets = "\\\"" + std::string(100000, '[') + "{\\\\";
    const std::optional<Everything> loaded =
        JsonUtility::FromJson<Everything>(R"({"label":")" + brackets + "\"}");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->label, "\"" + std::string(100000, '[') + "{\\");
}

TEST_F(JsonUtilityTest, MismatchedMembersKeepTheirValueAndTheRestLoads) {
    struct Case {
        std::string text;
        std::string warning;  // must name the member
        std::function<void(Everything&)> expectedChange;
    };
    const auto nothing = [](Everything&) {};
    // The parser stores 1.0, 1e20 and integers beyond 64 bits as floating point, so they fail as
    // the wrong type. 3000000000 and 9223372036854775808 still parse as integers and fail on range
    // instead, hence the different wording.
    const Case cases[] = {
        {R"({"count":"5","flag":false})", "\"count\" should be an integer but is a string",
         [](Everything& e) { e.flag = false; }},
        {R"({"count":1.5,"coins":3})", "\"count\" should be an integer but is a number with a fraction",
         [](Everything& e) { e.coins = 3; }},
        {R"({"count":1.0})", "\"count\" should be an integer", nothing},
        {R"({"count":1e20})", "\"count\" should be an integer", nothing},
        {R"({"count":3000000000})", "\"count\" is 3000000000, out of range", nothing},
        {R"({"count":-2147483649})", "\"count\" is -2147483649, out of range", nothing},
        {R"({"count":99999999999999999999})", "\"count\" should be an integer", nothing},
        {R"({"bigCount":9223372036854775808})", "\"bigCount\" is 9223372036854775808, out of range", nothing},
        {R"({"coins":-1,"label":"ok"})", "\"coins\" is -1, out of range",
         [](Everything& e) { e.label = "ok"; }},
        {R"({"coins":4294967296})", "\"coins\" is 4294967296, out of range", nothing},
        {R"({"flag":1})", "\"flag\" should be a boolean but is an integer", nothing},
        {R"({"flag":"true"})", "\"flag\" should be a boolean but is a string", nothing},
        {R"({"ratio":"0.5","precise":7})", "\"ratio\" should be a number",
         [](Everything& e) { e.precise = 7; }},
        {R"({"ratio":1e39})", "\"ratio\" is 1e+39, out of range", nothing},
        {R"({"precise":null})", "\"precise\" should be a number but is null", nothing},
        {R"({"label":5})", "\"label\" should be a string but is an integer", nothing},
        {R"({"mood":"Busy"})", "\"mood\" should be an integer", nothing},
        {R"({"mood":2147483648})", "\"mood\" is 2147483648, out of range", nothing},
        {R"({"slot":256})", "\"slot\" is 256, out of range", nothing},
        {R"({"current":[]})", "\"current\" should be an object but is an array", nothing},
        {R"({"tasks":{}})", "\"tasks\" should be an array but is an object", nothing},
        {R"({"levels":"1,2"})", "\"levels\" should be an array", nothing},
        {R"({"current":{"level":"high","name":"Tea"}})", "\"current.level\" should be an integer",
         [](Everything& e) { e.current.name = "Tea"; }},
        // Elements of the wrong type stay at their default, so positions never shift.
        {R"({"levels":[1,"x",3]})", "\"levels[1]\" should be an integer",
         [](Everything& e) {
             // The old {4, 5} is gone entirely: the bad element gets int's default 0, not the
             // value previously at that index, and 3 stays at index 2.
             e.levels = {1, 0, 3};
         }},
        {R"({"grid":[[1],5,[2.5,true]]})", "\"grid[1]\" should be an array",
         [](Everything& e) {
             e.grid = {{1.0f}, {}, {2.5f, 0.0f}};
         }},
        {R"({"switches":[true,null]})", "\"switches[1]\" should be a boolean",
         [](Everything& e) {
             e.switches = {true, false};
         }},
        {R"({"tasks":[{"uuid":"n","level":"x"},7]})", "\"tasks[0].level\" should be an integer",
         [](Everything& e) {
             // A failure inside an element costs only that field, so uuid "n" survives next to the
             // default level, while the 7 leaves a whole default task.
             e.tasks = {{"n", false, 0, ""}, {}};
         }},
        {R"({"tasks":[{},7]})", "\"tasks[1]\" should be an object but is an integer",
         [](Everything& e) {
             e.tasks = {{}, {}};
         }},
    };
    for (const Case& c : cases) {
        Log::Clear();
        Everything record = Filled();
        Everything expected = Filled();
        c.expectedChange(expected);
        // A mismatch still counts as a successful read; false is kept for texts that were refused
        // as a whole.
        EXPECT_TRUE(JsonUtility::FromJsonOverwrite(c.text, record)) << c.text;
        EXPECT_EQ(record, expected) << c.text;
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.warning)) << c.text;
    }
}

TEST_F(JsonUtilityTest, AbsentMembersKeepValuesAndUnknownMembersAreIgnored) {
    Everything record = Filled();
    const std::string text =
        R"({"unknown":{"deep":[1,[2,{"x":null}]]},"count":9,"flag":false,"extra":"[","count":10})";
    EXPECT_TRUE(JsonUtility::FromJsonOverwrite(text, record));

    Everything expected = Filled();
    expected.count = 10;  // of a repeated member the last one counts
    expected.flag = false;
    EXPECT_EQ(record, expected);
    // Absent, unknown and repeated members are silent, unlike mismatched ones.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);

    const std::optional<Everything> fresh =
        JsonUtility::FromJson<Everything>(R"({"tasks":[{"name":"Only"}]})");
    ASSERT_TRUE(fresh.has_value());
    Everything defaults;
    defaults.tasks = {{"", false, 0, "Only"}};
    EXPECT_EQ(*fresh, defaults);
}

TEST_F(JsonUtilityTest, NumberFieldsAcceptAnyJsonNumberThatFits) {
    struct Case {
        const char* text;
        float ratio;
        double precise;
    };
    // 1e-50 is too small for a float and becomes 0 without complaint, whereas too large a value is
    // rejected. 3.4028235e38 is slightly above the exact largest float but rounds to it, and it
    // must load because those are the digits the writer produces for that value.
    const Case cases[] = {
        {R"({"ratio":3,"precise":-4})", 3.0f, -4.0},
        {R"({"ratio":1e-50,"precise":18446744073709551615})", 0.0f, 18446744073709551615.0},
        {R"({"ratio":-0.0,"precise":1E+2})", -0.0f, 100.0},
        {R"({"ratio":3.4028235e38,"precise":0.1})", std::numeric_limits<float>::max(), 0.1},
    };
    for (const Case& c : cases) {
        const std::optional<Everything> loaded = JsonUtility::FromJson<Everything>(c.text);
        ASSERT_TRUE(loaded.has_value()) << c.text;
        EXPECT_EQ(loaded->ratio, c.ratio) << c.text;
        // Needed because -0.0f == 0.0f would let a lost sign pass the comparison above.
        EXPECT_EQ(std::signbit(loaded->ratio), std::signbit(c.ratio)) << c.text;
        EXPECT_EQ(loaded->precise, c.precise) << c.text;
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace Platform
