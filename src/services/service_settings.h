#pragma once
// The outside services' build settings: the rewarded ad unit, the ad SDK key and the attribution app
// token of our development account, and the placeholder ad's timing. They live in
// data/service_settings.json, never in code, and are checked strictly when read: a malformed id, key
// or time is a defect of the build (logged without its value: keys and tokens never reach the log),
// and the game does not start on it.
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

    // Both the ad unit and the SDK key are well formed: always so for the shipped file; a test or tool
    // may switch a service off through SetServiceSettings.
    bool adsAvailable = false;
    bool attributionAvailable = false;
};

inline constexpr const char* SERVICE_SETTINGS_FILE = "data/service_settings.json";

bool IsRewardedAdUnitId(std::string_view text);
bool IsAdSdkKey(std::string_view text);
bool IsAttributionAppToken(std::string_view text);

// Reads and checks the settings text; false at the first fault, with a log line naming the file, the
// field and the reason (out is then untouched).
bool ParseServiceSettings(std::string_view text, ServiceSettings& out);
// Reads the shipped file strictly and keeps it for the run (a shipped data set, data/shipped_data.h);
// true at once when already loaded.
bool LoadServiceSettings();
// The settings of this run: the shipped file (loaded first when nobody has, aborting on a defect),
// unless SetServiceSettings replaced them.
const ServiceSettings& CurrentServiceSettings();
// Replaces the settings of this run (tests, tools); ReloadServiceSettings returns to the shipped ones.
void SetServiceSettings(ServiceSettings settings);
void ReloadServiceSettings();

}  // namespace Velmora
