/*
 * Turns the settings text into checked values and keeps one set of them for the run. Parsing reads
 * the record first, then checks the ids, the key and the times in turn, and hands the result over
 * only when all have passed. Two function-local slots hold the state, one for the loaded file and
 * one for a replacement, which wins while it is set.
 */
#include "services/service_settings.h"

#include <optional>
#include <string>

#include "platform/log/log.h"
#include "data/data_file.h"
#include "data/shipped_data.h"

namespace Velmora {
namespace {

// Ties JSON member names to fields. The two availability flags are not listed, because parsing
// sets them itself after the checks.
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

// True for empty text, so each caller also tests the exact length.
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

// The message cuts the bounds to whole numbers: 60.0 prints as 60, but 0.5 would print as 0.
bool SecondsInRange(float value, float low, float high, const char* field) {
    if (DataInRange(value, low, high)) return true;
    return DataFail(SERVICE_SETTINGS_FILE, field,
                    "must be between " + std::to_string(static_cast<int>(low)) + " and " +
                        std::to_string(static_cast<int>(high)) + " seconds");
}

std::optional<ServiceSettings>& Shipped() {
    static std::optional<ServiceSettings> shipped;
    return shipped;
}

std::optional<ServiceSettings>& Replaced() {
    static std::optional<ServiceSettings> replaced;
    return replaced;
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

bool ParseServiceSettings(std::string_view text, ServiceSettings& out) {
    SettingsFile file;
    if (!ReadDataRecord(text, SERVICE_SETTINGS_FILE, file)) return false;
    ServiceSettings& s = file.values;
    if (!IsRewardedAdUnitId(s.rewardedAdUnitId)) {
        return DataFail(SERVICE_SETTINGS_FILE, "rewardedAdUnitId",
                        "must be 16 lowercase hexadecimal digits" + Got(s.rewardedAdUnitId));
    }
    if (!IsAdSdkKey(s.adSdkKey)) {
        return DataFail(SERVICE_SETTINGS_FILE, "adSdkKey",
                        "must be 86 characters of letters, digits, '-' and '_'" + Got(s.adSdkKey));
    }
    if (!IsAttributionAppToken(s.attributionAppToken)) {
        return DataFail(SERVICE_SETTINGS_FILE, "attributionAppToken",
                        "must be 12 lowercase letters and digits" + Got(s.attributionAppToken));
    }
    if (!SecondsInRange(s.placeholderAdRewardSeconds, 1.0f, 60.0f, "placeholderAdRewardSeconds") ||
        !SecondsInRange(s.placeholderAdLoadSeconds, 0.0f, 30.0f, "placeholderAdLoadSeconds")) {
        return false;
    }
    // Reached only when every check has passed. Writing out last is what leaves it untouched on
    // failure.
    s.adsAvailable = true;
    s.attributionAvailable = true;
    out = s;
    return true;
}

// A failed attempt stores nothing, so the next call reads the file again.
bool LoadServiceSettings() {
    if (Shipped()) return true;
    std::string text;
    ServiceSettings settings;
    if (!ReadShippedFile(SERVICE_SETTINGS_FILE, text) || !ParseServiceSettings(text, settings)) return false;
    Shipped() = std::move(settings);
    return true;
}

// With a replacement set, the shipped file is not read at all. The reference points into a slot,
// so fetch it again after SetServiceSettings or ReloadServiceSettings.
const ServiceSettings& CurrentServiceSettings() {
    if (Replaced()) return *Replaced();
    if (!Shipped()) RequireShippedData(LoadServiceSettings, "service settings");
    return *Shipped();
}

// Nothing is checked here: values and flags count as given, and both flags start out false.
void SetServiceSettings(ServiceSettings settings) {
    Replaced() = std::move(settings);
}

// Drops only the replacement; a file already loaded is not read again.
void ReloadServiceSettings() {
    Replaced().reset();
}

}  // namespace Velmora
