#pragma once
// The outside services' build settings: the rewarded ad unit, the ad SDK key and the attribution app
// token of our development account, and the placeholder ad's timing. They live in
// data/service_settings.json, never in code, and are checked when read: a malformed id or key is
// logged (without its value: keys and tokens never reach the log) and switches its service off for
// the run, and a bad time falls back to its default. Nothing here stops the game.
#include <string>
#include <string_view>

namespace Velmora {

struct ServiceSettings {
    static constexpr float DEFAULT_REWARD_SECONDS = 3.0f;
    static constexpr float DEFAULT_LOAD_SECONDS = 1.0f;

    std::string rewardedAdUnitId;     // 16 lowercase hexadecimal digits
    std::string adSdkKey;             // 86 letters, digits, '-' and '_'
    std::string attributionAppToken;  // 12 lowercase letters and digits
    // How long the placeholder ad runs before it pays, and how long a simulated load takes (unscaled s).
    float placeholderAdRewardSeconds = DEFAULT_REWARD_SECONDS;
    float placeholderAdLoadSeconds = DEFAULT_LOAD_SECONDS;

    // Both the ad unit and the SDK key are well formed.
    bool adsAvailable = false;
    bool attributionAvailable = false;
};

inline constexpr const char* SERVICE_SETTINGS_FILE = "data/service_settings.json";

bool IsRewardedAdUnitId(std::string_view text);
bool IsAdSdkKey(std::string_view text);
bool IsAttributionAppToken(std::string_view text);

// Reads and checks the settings text; every fault is logged and leaves its feature off or at default.
ServiceSettings ParseServiceSettings(std::string_view text);
// The settings of this run: the file, read on first use.
const ServiceSettings& CurrentServiceSettings();
// Replaces the settings of this run (tests, tools); ReloadServiceSettings reads the file again.
void SetServiceSettings(ServiceSettings settings);
void ReloadServiceSettings();

}  // namespace Velmora
