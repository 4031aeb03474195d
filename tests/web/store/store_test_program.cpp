// The browser save's side of tests/web/store/run.js: each step works on the store of this module
// instance and returns how many of its checks failed. The script starts instances on the same
// database (a reload), breaks transactions and looks into the database between the steps.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/web_store_backend.h"

using Platform::KeyValueStore;
using Platform::Log;
using Platform::LogLevel;

namespace {
// The one store the steps of this module instance share. The "open" step creates it and "close"
// destroys it; the steps between dereference it without a null test, so "open" has to come first
// in each instance.
std::unique_ptr<KeyValueStore> g_store;
// Failures of the step now running: Check adds to it, and velmora_test_step clears it before a
// step and returns it afterwards.
int g_failures = 0;

// A failed check is counted and printed but does not stop the step, so one run reports each thing
// that is wrong. The checks after it still execute and must not rely on it having passed.
void Check(bool ok, const std::string& what) {
    if (ok) return;
    ++g_failures;
    std::printf("FAIL: %s\n", what.c_str());
}

// The game's check as the tests need it: a save of a newer format is refused, any other is taken
// and marked with the format this build keeps.
std::string CheckFormat(KeyValueStore& store) {
    // A format of 99 gives a refusal whose text, "saved by a newer game (format 99)", the
    // "expect-fresh" step later looks for in the log. Changing the wording here means changing it
    // there.
    const int32_t format = store.GetInt("SaveFormat");
    if (format > 1) return "saved by a newer game (format " + std::to_string(format) + ")";
    // This only sets the mark; the Commit in the "open" step sends it out.
    store.SetInt("SaveFormat", 1);
    return {};
}

uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The way back from Bits, for NaNs with a chosen sign and payload that a plain float literal
// cannot spell.
float FromBits(uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The alternative held by value decides which setter writes the key and which getter reads it
// back.
struct Case {
    std::string key;
    Platform::StoreValue value;
};

// Every kind of value, the awkward ones included: the float edges bit for bit, text that is not
// UTF-8, a leading byte-order mark (a UTF-8 decoder drops it unless told not to), inner NULs, keys
// that are empty, non-ASCII or not UTF-8.
std::vector<Case> ValueCases() {
    // WriteValues and CheckValues both build this list, so what is written before a reload and
    // what is expected after it cannot drift apart. Texts and keys with an explicit length need it
    // exact: "a\0b\0" is 4 bytes, and without the length the string would end at the first NUL.
    // The byte-order mark is a separate literal because the b of "bom" would otherwise be read as
    // another hex digit.
    return {
        {"int.zero", int32_t{0}},
        {"int.minus", int32_t{-1}},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"float.zero", 0.0f},
        {"float.minusZero", -0.0f},
        {"float.half", 1.5f},
        {"float.third", 1.0f / 3.0f},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.minusInf", -std::numeric_limits<float>::infinity()},
        {"float.nan", FromBits(0x7fc00000u)},
        {"float.nanPayload", FromBits(0xffc12345u)},
        {"text.empty", std::string()},
        {"text.plain", std::string("plain")},
        {"text.world", std::string("Grüße, 日本語, emoji 🎮")},
        {"text.nul", std::string("a\0b\0", 4)},
        {"text.bom", std::string("\xEF\xBB\xBF" "bom")},
        {"text.notUtf8", std::string("\xff\xfe\x80 x \xc3")},
        {"text.long", std::string(20000, 'z')},
        {"", int32_t{7}},
        {"ключ", std::string("значение")},
        {std::string("key\xc3(", 5), 11.0f},
        {"retyped", std::string("now text")},
    };
}

// Strings are described by their size, since the text itself may hold NULs, broken UTF-8 or 20000
// letters and would spoil the printed message.
std::string Describe(const Platform::StoreValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return "int " + std::to_string(*number);
    if (const auto* real = std::get_if<float>(&value)) return "float bits " + std::to_string(Bits(*real));
    return "string of " + std::to_string(std::get<std::string>(value).size()) + " bytes";
}

void WriteValues() {
    // These two keys are committed before the rest, so the second commit has to replace an int
    // that was already sent with text, and delete a key that was already sent. In a single commit
    // the earlier writes could simply be dropped.
    g_store->SetInt("retyped", 5);
    g_store->SetString("gone", "deleted before the reload");
    g_store->Commit();
    for (const Case& c : ValueCases()) {
        if (const auto* number = std::get_if<int32_t>(&c.value)) {
            g_store->SetInt(c.key, *number);
        } else if (const auto* real = std::get_if<float>(&c.value)) {
            g_store->SetFloat(c.key, *real);
        } else {
            g_store->SetString(c.key, std::get<std::string>(c.value));
        }
    }
    g_store->DeleteKey("gone");
    g_store->Commit();
}

void CheckValues() {
    for (const Case& c : ValueCases()) {
        Check(g_store->HasKey(c.key), "key '" + c.key + "' is there");
        if (const auto* number = std::get_if<int32_t>(&c.value)) {
            // The fallbacks here and below (12345, 12345.0f, "(missing)") equal none of the listed
            // values, so a missing key cannot pass as a match.
            const int32_t got = g_store->GetInt(c.key, 12345);
            Check(got == *number, "int '" + c.key + "': " + std::to_string(got) + " for " + Describe(c.value));
        } else if (const auto* real = std::get_if<float>(&c.value)) {
            const float got = g_store->GetFloat(c.key, 12345.0f);
            Check(Bits(got) == Bits(*real), "float '" + c.key + "': bits " + std::to_string(Bits(got)) + " for " +
                                                Describe(c.value));
        } else {
            const std::string got = g_store->GetString(c.key, "(missing)");
            Check(got == std::get<std::string>(c.value),
                  "string '" + c.key + "': " + std::to_string(got.size()) + " bytes for " + Describe(c.value));
        }
    }
    // Getting the fallback -9 shows that the old 5 is gone and that text is not converted to a
    // number.
    Check(g_store->GetInt("retyped", -9) == -9, "a key written again as text no longer reads as an int");
    Check(!g_store->HasKey("gone"), "the deleted key stays deleted");
}

// Sets b0 to b4 without committing, so the caller can put its change to "money" into the same
// commit.
void SetBatch(int32_t value) {
    for (int i = 0; i < 5; ++i) g_store->SetInt("b" + std::to_string(i), value);
}

// With all five keys compared to one value, a batch that was only partly stored shows up as a mix
// of old and new numbers.
void CheckBatch(int32_t value) {
    for (int i = 0; i < 5; ++i) {
        const std::string key = "b" + std::to_string(i);
        Check(g_store->GetInt(key) == value, key + " is " + std::to_string(g_store->GetInt(key)) + ", expected " +
                                                 std::to_string(value));
    }
}

bool LogHas(LogLevel level, std::string_view text) {
    return Log::Contains(level, text);
}

// Runs one named step; its result is what Check has added to g_failures. Many steps build on keys
// left by earlier ones, often from before a reload, so the order in which the script calls them
// matters.
int RunStep(std::string_view step) {
    if (step == "open") {
        g_store = Platform::OpenWebStore(CheckFormat);
        g_store->Commit();  // the engine's first frame: the check's mark goes out
    } else if (step == "close") {
        g_store.reset();
    } else if (step == "expect-kept") {
        Check(!g_store->IsReadOnly(), "the store keeps progress");
        // Errors from earlier steps still in the log count as well, so this fits only a session
        // without any.
        Check(Log::Count(LogLevel::Error) == 0, "nothing was reported as an error");
    } else if (step == "expect-unkept") {
        Check(g_store->IsReadOnly(), "the store says progress is not kept");
        Check(LogHas(LogLevel::Error, "playing on without saving, progress of this session will be lost"),
              "the log says that progress is lost");
        g_store->SetInt("still", 3);
        g_store->Commit();
        Check(g_store->GetInt("still") == 3, "the game still reads what it wrote");
    } else if (step == "write-values") {
        WriteValues();
    } else if (step == "check-values") {
        CheckValues();
    } else if (step == "delete-all") {
        g_store->DeleteAll();
        // Set after DeleteAll and before the commit: the key must survive the clearing that goes
        // out with it.
        g_store->SetInt("after", 7);
        g_store->Commit();
    } else if (step == "check-deleted-all") {
        Check(!g_store->HasKey("int.max") && !g_store->HasKey("text.world"), "DeleteAll removed the old keys");
        Check(g_store->GetInt("after") == 7, "the key written after DeleteAll is there");
    } else if (step == "batch-a") {
        SetBatch(1);
        g_store->SetInt("money", 100);
        g_store->Commit();
    } else if (step == "batch-b") {
        // Follows "batch-a": the same five keys go from 1 to 2 while "money" goes away, all in one
        // commit. A half-applied commit would leave some key at 1 or "money" still there.
        SetBatch(2);
        g_store->DeleteKey("money");
        g_store->Commit();
    } else if (step == "check-batch-b") {
        CheckBatch(2);
        Check(!g_store->HasKey("money"), "the batch's deletion is there");
    } else if (step == "burst") {
        // Three commits with no wait between them. Applied in order they end with x at 3 and y at
        // 1; a late or reordered write would leave x at 1 or 2.
        g_store->SetInt("x", 1);
        g_store->Commit();
        g_store->SetInt("x", 2);
        g_store->SetInt("y", 1);
        g_store->Commit();
        g_store->SetInt("x", 3);
        g_store->Commit();
    } else if (step == "save") {
        g_store->Save();
    } else if (step == "expect-failing") {
        Check(Platform::WebStoreFailing(), "the store says writes are failing");
        Check(LogHas(LogLevel::Error, "Store: saving to the browser's IndexedDB database") &&
                  LogHas(LogLevel::Error, "QuotaExceededError"),
              "the engine's log has the failure and its reason");
        // Written while saving fails, so that "check-late" can tell whether the store held on to
        // the change until it could be saved.
        g_store->SetInt("late", 5);
        g_store->Commit();
        Check(LogHas(LogLevel::Error, "Store: saving the changed keys failed"),
              "a commit while failing is reported by the store");
    } else if (step == "expect-recovered") {
        Check(!Platform::WebStoreFailing(), "the store no longer says writes are failing");
        Check(LogHas(LogLevel::Info, "works again"), "the log says saving works again");
        g_store->Commit();  // the store's own kept changes go out now that Apply takes them
    } else if (step == "check-late") {
        // Expects the values of "batch-b" as well as the late key, so both steps must have run on
        // this database before.
        CheckBatch(2);
        Check(g_store->GetInt("late") == 5, "the key written while failing was kept");
    } else if (step == "refuse-next") {
        // Marks the save as format 99, above the 1 that CheckFormat accepts, so the next "open"
        // refuses it. The other key is there to be recognised if the refused save leaks into the
        // fresh one.
        g_store->SetInt("SaveFormat", 99);
        g_store->SetInt("old-progress", 1234);
        g_store->Commit();
    } else if (step == "expect-fresh") {
        Check(!g_store->IsReadOnly(), "the fresh save keeps progress");
        Check(!g_store->HasKey("old-progress"), "the refused save's keys are not in the fresh one");
        // CheckFormat is what writes this 1, so finding it shows that the check ran on the fresh
        // save too.
        Check(g_store->GetInt("SaveFormat") == 1, "the fresh save passed the check");
        Check(LogHas(LogLevel::Error, "saved by a newer game (format 99)") &&
                  LogHas(LogLevel::Error, "kept it aside as save 1 and started a fresh save"),
              "the log says the save was kept aside, and why");
        g_store->SetInt("fresh", 1);
        g_store->Commit();
    } else if (step == "check-fresh") {
        Check(g_store->GetInt("fresh") == 1 && !g_store->HasKey("old-progress"), "the fresh save is the one in use");
        Check(!Log::Contains("kept it aside"), "nothing more was set aside");
    } else if (step.rfind("log-has:", 0) == 0) {
        const std::string_view text = step.substr(8);
        Check(Log::Contains(text), "the log has '" + std::string(text) + "'");
    } else if (step.rfind("int:", 0) == 0) {  // int:<key>=<value>
        // For "int:x=3" the rule is "x=3": the key is "x" and the expected value 3. The first
        // equals sign splits the rule, so a key containing one cannot be checked this way.
        const std::string_view rule = step.substr(4);
        const size_t equals = rule.find('=');
        const std::string key(rule.substr(0, equals));
        const int32_t expected = std::stoi(std::string(rule.substr(equals + 1)));
        Check(g_store->HasKey(key) && g_store->GetInt(key) == expected,
              key + " is " + std::to_string(g_store->GetInt(key)) + ", expected " + std::to_string(expected));
    } else {
        // A misspelt step name in the script counts as a failure instead of passing with nothing
        // checked.
        Check(false, "unknown step " + std::string(step));
    }
    return 0;
}
}  // namespace

// The script's entry point, exported under its plain C name and kept by the linker though no C++
// code calls it. The count starts again at zero, so the result covers this step alone.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_test_step(const char* step) {
    g_failures = 0;
    RunStep(step);
    return g_failures;
}

// Opens no store and runs no step; that waits for the script's calls.
int main() {
    Log::SetEcho(false);  // the script prints the log of a failed step itself
    return 0;
}

// Reads the failing state without touching g_store or the failure count, so it can be asked
// between steps, even before "open".
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_test_failing() {
    return Platform::WebStoreFailing() ? 1 : 0;
}

// Prints the lines of every level, not just the errors, so a failure can be seen with what led up
// to it.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_test_print_log() {
    for (const Platform::LogLine& line : Log::Lines()) {
        std::printf("  [%s] %s\n", Platform::LogLevelTitle(line.level), line.message.c_str());
    }
}
