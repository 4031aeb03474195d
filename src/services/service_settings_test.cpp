/*
 * Checks that the shipped settings parse, and that damaged ones are refused with the right log
 * line and without leaking the key. The table test takes the shipped JSON, changes one member per
 * case and parses the result, so a refusal can only come from that change. The log is shared
 * state, cleared before each test and each case.
 */
#include "services/service_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/assets.h"
#include "platform/log/log.h"

using namespace Velmora;
using Platform::Log;
using Platform::LogLevel;

namespace {

// A failed read is recorded but does not end the test; the caller still gets the string.
std::string Shipped() {
    std::string text;
    EXPECT_TRUE(Platform::ReadAsset(SERVICE_SETTINGS_FILE, text));
    return text;
}

// Starting from an empty log lets a count of zero errors speak for one test alone.
class ServiceSettingsTest : public ::testing::Test {
protected:
    ServiceSettingsTest() {
        Log::SetEcho(false);
        Log::Clear();
    }
};

TEST_F(ServiceSettingsTest, TheShippedSettingsAreWellFormed) {
    ServiceSettings settings;
    ASSERT_TRUE(ParseServiceSettings(Shipped(), settings));
    EXPECT_TRUE(settings.adsAvailable);
    EXPECT_TRUE(settings.attributionAvailable);
    EXPECT_TRUE(IsRewardedAdUnitId(settings.rewardedAdUnitId));
    EXPECT_TRUE(IsAdSdkKey(settings.adSdkKey));
    EXPECT_EQ(settings.placeholderAdRewardSeconds, 3.0f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(ServiceSettingsTest, ABadValueRefusesTheFileWithoutLoggingTheValue) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        const char* logged;  // nullptr: accepted
    };
    // Declared before the cases because two lambdas hold it by reference. Dropping one 'k' and
    // adding '+' keeps the length at 86, so only the character check can refuse that key.
    const std::string key86(86, 'k');
    // Refusals with "must be" come from the checks in ParseServiceSettings; "should be", "missing"
    // and "unknown member" come from the record read that runs before them.
    const Case cases[] = {
        {"upper-case unit id", [](nlohmann::json& j) { j["rewardedAdUnitId"] = "0123456789ABCDEF"; },
         "rewardedAdUnitId: must be"},
        {"short unit id", [](nlohmann::json& j) { j["rewardedAdUnitId"] = "0123456789abcde"; },
         "rewardedAdUnitId: must be"},
        {"short key", [&key86](nlohmann::json& j) { j["adSdkKey"] = key86.substr(1); }, "adSdkKey: must be"},
        {"key with a plus", [&key86](nlohmann::json& j) { j["adSdkKey"] = key86.substr(1) + "+"; },
         "adSdkKey: must be"},
        {"bad attribution token", [](nlohmann::json& j) { j["attributionAppToken"] = "ABC"; },
         "attributionAppToken: must be"},
        {"reward seconds of 0", [](nlohmann::json& j) { j["placeholderAdRewardSeconds"] = 0.0; },
         "placeholderAdRewardSeconds: must be between"},
        {"reward seconds as text", [](nlohmann::json& j) { j["placeholderAdRewardSeconds"] = "5"; },
         "placeholderAdRewardSeconds: should be"},
        {"no load seconds", [](nlohmann::json& j) { j.erase("placeholderAdLoadSeconds"); },
         "placeholderAdLoadSeconds: missing"},
        {"misspelt member", [](nlohmann::json& j) { j["adSdkKy"] = "x"; }, "adSdkKy: unknown member"},
        {"long reward", [](nlohmann::json& j) { j["placeholderAdRewardSeconds"] = 5.0; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        // Parsed afresh so that one case's change does not carry over to the next.
        nlohmann::json json = nlohmann::json::parse(Shipped());
        c.change(json);
        // Taken after the change, so the search below looks for the key that was really parsed. A
        // case must leave adSdkKey a string, or get throws.
        const std::string secret = json["adSdkKey"].get<std::string>();
        ServiceSettings settings;
        // A marker unlike both the default 3 and the accepted case's 5, so an unwanted write
        // shows.
        settings.placeholderAdRewardSeconds = 7.0f;
        const bool accepted = ParseServiceSettings(json.dump(), settings);
        if (c.logged != nullptr) {
            EXPECT_FALSE(accepted);
            EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string(SERVICE_SETTINGS_FILE) + ": " + c.logged));
            EXPECT_EQ(settings.placeholderAdRewardSeconds, 7.0f) << "left untouched";
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_EQ(settings.placeholderAdRewardSeconds, 5.0f);
            EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
        }
        for (const Platform::LogLine& line : Log::Lines()) {
            EXPECT_EQ(line.message.find(secret), std::string::npos) << "the key never reaches the log";
        }
    }
}

// Text that is not JSON has no member to name, so the log line names the root.
TEST_F(ServiceSettingsTest, TextThatIsNoSettingsIsRefused) {
    ServiceSettings settings;
    EXPECT_FALSE(ParseServiceSettings("not json at all", settings));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string(SERVICE_SETTINGS_FILE) + ": (root): "));
}

}  // namespace
