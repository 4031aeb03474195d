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

std::string Shipped() {
    std::string text;
    EXPECT_TRUE(Platform::ReadAsset(SERVICE_SETTINGS_FILE, text));
    return text;
}

class ServiceSettingsTest : public ::testing::Test {
protected:
    ServiceSettingsTest() {
        Log::SetEcho(false);
        Log::Clear();
    }
};

TEST_F(ServiceSettingsTest, TheShippedSettingsAreWellFormed) {
    const ServiceSettings settings = ParseServiceSettings(Shipped());
    EXPECT_TRUE(settings.adsAvailable);
    EXPECT_TRUE(settings.attributionAvailable);
    EXPECT_TRUE(IsRewardedAdUnitId(settings.rewardedAdUnitId));
    EXPECT_TRUE(IsAdSdkKey(settings.adSdkKey));
    EXPECT_EQ(settings.placeholderAdRewardSeconds, 3.0f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(ServiceSettingsTest, ABadValueIsLoggedWithoutItsValueAndSwitchesItsPartOff) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool ads;
        bool attribution;
        float rewardSeconds;
        const char* logged;
    };
    const std::string key86(86, 'k');
    const Case cases[] = {
        {"upper-case unit id", [](nlohmann::json& j) { j["rewardedAdUnitId"] = "0123456789ABCDEF"; }, false,
         true, 3, "rewardedAdUnitId"},
        {"short unit id", [](nlohmann::json& j) { j["rewardedAdUnitId"] = "0123456789abcde"; }, false, true,
         3, "rewardedAdUnitId"},
        {"short key", [&key86](nlohmann::json& j) { j["adSdkKey"] = key86.substr(1); }, false, true, 3,
         "adSdkKey"},
        {"key with a plus", [&key86](nlohmann::json& j) { j["adSdkKey"] = key86.substr(1) + "+"; }, false,
         true, 3, "adSdkKey"},
        {"bad attribution token", [](nlohmann::json& j) { j["attributionAppToken"] = "ABC"; }, true, false, 3,
         "attributionAppToken"},
        {"reward seconds of 0", [](nlohmann::json& j) { j["placeholderAdRewardSeconds"] = 0.0; }, true, true,
         3, "placeholderAdRewardSeconds"},
        {"reward seconds as text", [](nlohmann::json& j) { j["placeholderAdRewardSeconds"] = "5"; }, false,
         false, 3, "(members)"},
        {"long reward", [](nlohmann::json& j) { j["placeholderAdRewardSeconds"] = 5.0; }, true, true, 5,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        nlohmann::json json = nlohmann::json::parse(Shipped());
        c.change(json);
        const std::string secret = json["adSdkKey"].get<std::string>();
        const ServiceSettings settings = ParseServiceSettings(json.dump());
        EXPECT_EQ(settings.adsAvailable, c.ads);
        EXPECT_EQ(settings.attributionAvailable, c.attribution);
        EXPECT_EQ(settings.placeholderAdRewardSeconds, c.rewardSeconds);
        if (c.logged != nullptr) {
            EXPECT_TRUE(Log::Contains(LogLevel::Error, c.logged));
        } else {
            EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
        }
        for (const Platform::LogLine& line : Log::Lines()) {
            EXPECT_EQ(line.message.find(secret), std::string::npos) << "the key never reaches the log";
        }
    }
}

TEST_F(ServiceSettingsTest, TextThatIsNoSettingsLeavesEverythingOff) {
    const ServiceSettings settings = ParseServiceSettings("not json at all");
    EXPECT_FALSE(settings.adsAvailable);
    EXPECT_FALSE(settings.attributionAvailable);
    EXPECT_EQ(settings.placeholderAdLoadSeconds, ServiceSettings::DEFAULT_LOAD_SECONDS);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "rewarded ads and attribution are off"));
}

}  // namespace
