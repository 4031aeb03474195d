#include "services/remote_values.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/scene/ref.h"
#include "platform/services/services.h"

using Platform::Log;

namespace {
constexpr float FIRST_VERSION_PROPERTY_WAIT = 0.5f;

Platform::Services& Services() {
    return Platform::Engine::Current().Services();
}

// Remote values are doubles; the game's numbers are truncated toward zero, and a value outside the
// 32-bit range (a typo on the server) is clamped rather than cast past its end.
int32_t TruncatedInt(double value) {
    if (!std::isfinite(value)) return 0;
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}
}  // namespace

Platform::Routine RemoteValues::FetchDataAsync(bool firstVersionJustSet) {
    // Registered before the wait, so the getters never read a bare zero meanwhile.
    Services().RemoteConfig().SetDefaults({
        {KEY_AD_DELAY, Platform::RemoteValue::Number(DEFAULT_AD_DELAY)},
        {KEY_PHONE_BONUS, Platform::RemoteValue::Number(DEFAULT_PHONE_BONUS)},
        {KEY_PHONE_COOLDOWN, Platform::RemoteValue::Number(DEFAULT_PHONE_COOLDOWN)},
        {KEY_PHONE_DURATION, Platform::RemoteValue::Number(DEFAULT_PHONE_DURATION)},
    });
    // The new user property goes out before the fetch, so the fetch can already be targeted by it.
    if (firstVersionJustSet) co_await Platform::RealSeconds(FIRST_VERSION_PROPERTY_WAIT);
    Log::Info("Fetching data...");
    Platform::Ref<Platform::Component> self(&owner);
    Services().RemoteConfig().Fetch(FETCH_CACHE_EXPIRATION_SECONDS, [self, this](Platform::FetchStatus status) {
        if (self.Get() != nullptr) OnFetchComplete(status);
    });
}

void RemoteValues::OnFetchComplete(Platform::FetchStatus) {
    Log::Info("Remote Config fetch complete!");
    Platform::RemoteConfigService& remote = Services().RemoteConfig();
    const Platform::FetchStatus last = remote.LastFetchStatus();
    // The values already active (or the defaults) stay; nothing is retried before the next start.
    if (last == Platform::FetchStatus::Failure || last == Platform::FetchStatus::Pending) return;
    remote.Activate();
    if (Platform::Application::IsDevelopmentBuild()) {
        const std::vector<std::string> keys = remote.Keys();
        Log::Info("Firebase : Count " + std::to_string(keys.size()));
        for (const std::string& key : keys) {
            Log::Info("Firebase : " + key + " : Firebase Value : " + remote.GetValue(key).StringValue());
        }
    }
    Platform::Engine::Current().Store().SetFloat(
        AD_DELAY_SAVED_KEY, static_cast<float>(remote.GetValue(KEY_AD_DELAY).DoubleValue()));
}

int32_t RemoteValues::GetPhoneBonusMoney(bool readable) {
    if (!readable) {
        Log::Info("Firebase not read, returning default value");
        return static_cast<int32_t>(DEFAULT_PHONE_BONUS);
    }
    return TruncatedInt(Services().RemoteConfig().GetValue(KEY_PHONE_BONUS).DoubleValue());
}

float RemoteValues::GetPhoneCooldown(bool readable) {
    if (!readable) {
        Log::Info("Firebase not ready, returning default value");
        return DEFAULT_PHONE_COOLDOWN;
    }
    Log::Info("Firebase is available! Attempting to load firebase value....");
    return static_cast<float>(Services().RemoteConfig().GetValue(KEY_PHONE_COOLDOWN).DoubleValue());
}

float RemoteValues::GetPhoneRingTimer(bool readable) {
    if (!readable) {
        Log::Info("Firebase not read, returning default value");
        return DEFAULT_PHONE_DURATION;
    }
    return static_cast<float>(
        TruncatedInt(Services().RemoteConfig().GetValue(KEY_PHONE_DURATION).DoubleValue()));
}
