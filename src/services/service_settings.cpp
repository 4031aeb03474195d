#include "services/service_settings.h"

#include <optional>
#include <string>

#include "platform/app/assets.h"
#include "platform/log/log.h"
#include "data/data_file.h"

namespace Velmora {
namespace {

struct SettingsFile {
    ServiceSettings values;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("rewardedAdUnitId", values.rewardedAdUnitId);
        f("adSdkKey", values.adSdkKey);
        f("attributionAppToken", values.attributionAppToken);
        f("placeholderAdRewardSeconds", values.placeholderAdRewardSeconds);
        f("placeholderAdLoadSeconds", values.placeholderAdLoadSeconds);
    }
};

bool AllOf(std::string_view text, bool (*allowed)(char)) {
    for (char c : text) {
        if (!allowed(c)) return false;
    }
    return true;
}
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsKeyCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}
bool IsLowerAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// Only the length is ever told: the values are account secrets.
std::string Got(std::string_view text) {
    return " (got " + std::to_string(text.size()) + " characters)";
}

float CheckedSeconds(float value, float low, float high, float fallback, const char* field) {
    if (DataInRange(value, low, high)) return value;
    DataFail(SERVICE_SETTINGS_FILE, field,
             "must be between " + std::to_string(static_cast<int>(low)) + " and " +
                 std::to_string(static_cast<int>(high)) + " seconds; using the default");
    return fallback;
}

std::optional<ServiceSettings>& Current() {
    static std::optional<ServiceSettings> current;
    return current;
}

}  // namespace

bool IsRewardedAdUnitId(std::string_view text) {
    return text.size() == 16 && AllOf(text, IsLowerHex);
}
bool IsAdSdkKey(std::string_view text) {
    return text.size() == 86 && AllOf(text, IsKeyCharacter);
}
bool IsAttributionAppToken(std::string_view text) {
    return text.size() == 12 && AllOf(text, IsLowerAlphanumeric);
}

ServiceSettings ParseServiceSettings(std::string_view text) {
    SettingsFile file;
    if (!ReadDataRecord(text, SERVICE_SETTINGS_FILE, file)) {
        Platform::Log::Error(
            "Services: no usable service settings; rewarded ads and attribution are off this run");
        return ServiceSettings{};
    }
    ServiceSettings& s = file.values;
    const bool unitOk = IsRewardedAdUnitId(s.rewardedAdUnitId);
    const bool keyOk = IsAdSdkKey(s.adSdkKey);
    if (!unitOk) {
        DataFail(SERVICE_SETTINGS_FILE, "rewardedAdUnitId",
                 "must be 16 lowercase hexadecimal digits" + Got(s.rewardedAdUnitId));
    }
    if (!keyOk) {
        DataFail(SERVICE_SETTINGS_FILE, "adSdkKey",
                 "must be 86 characters of letters, digits, '-' and '_'" + Got(s.adSdkKey));
    }
    s.adsAvailable = unitOk && keyOk;
    if (!s.adsAvailable)
        Platform::Log::Error("Services: rewarded ads are unavailable this run (bad ad settings)");
    s.attributionAvailable = IsAttributionAppToken(s.attributionAppToken);
    if (!s.attributionAvailable) {
        DataFail(SERVICE_SETTINGS_FILE, "attributionAppToken",
                 "must be 12 lowercase letters and digits" + Got(s.attributionAppToken) +
                     "; attribution stays off this run");
    }
    s.placeholderAdRewardSeconds =
        CheckedSeconds(s.placeholderAdRewardSeconds, 1.0f, 60.0f, ServiceSettings::DEFAULT_REWARD_SECONDS,
                       "placeholderAdRewardSeconds");
    s.placeholderAdLoadSeconds =
        CheckedSeconds(s.placeholderAdLoadSeconds, 0.0f, 30.0f, ServiceSettings::DEFAULT_LOAD_SECONDS,
                       "placeholderAdLoadSeconds");
    return s;
}

const ServiceSettings& CurrentServiceSettings() {
    std::optional<ServiceSettings>& current = Current();
    if (!current) {
        std::string text;
        if (Platform::ReadAsset(SERVICE_SETTINGS_FILE, text)) {
            current = ParseServiceSettings(text);
        } else {
            Platform::Log::Error(
                "Services: no service settings file; rewarded ads and attribution are off this run");
            current = ServiceSettings{};
        }
    }
    return *current;
}

void SetServiceSettings(ServiceSettings settings) {
    Current() = std::move(settings);
}

void ReloadServiceSettings() {
    Current().reset();
}

}  // namespace Velmora
