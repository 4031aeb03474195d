#pragma once
// The service front's remote values: the local defaults registered before every fetch, the fetch
// itself, and typed reads that fall back to the defaults while the values cannot be read.
//
// Its routine runs on the front's own component, so it stops with it.
#include <cstdint>

#include "data/save_load_manager.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"

namespace Platform {
enum class FetchStatus;
}  // namespace Platform

class RemoteValues {
public:
    static constexpr const char* KEY_AD_DELAY = "int_ad_delay_and";
    static constexpr const char* KEY_PHONE_BONUS = "int_phoneBonusEarnings";
    static constexpr const char* KEY_PHONE_COOLDOWN = "int_phoneRingCooldown";
    static constexpr const char* KEY_PHONE_DURATION = "int_phoneRingDuration";
    static constexpr int32_t DEFAULT_AD_DELAY = 25;
    static constexpr float DEFAULT_PHONE_BONUS = 200.0f;
    static constexpr float DEFAULT_PHONE_COOLDOWN = 120.0f;
    static constexpr float DEFAULT_PHONE_DURATION = 10.0f;
    static constexpr double FETCH_CACHE_EXPIRATION_SECONDS = 2 * 3600.0;
    // The saved game's copy of the ad delay, written after every fetch.
    static constexpr std::string_view AD_DELAY_SAVED_KEY = SaveLoadManager::AD_DELAY;

    explicit RemoteValues(Platform::Component& owner) : owner(owner) {}

    // Registers the defaults, then fetches; a user property set just now goes out first.
    Platform::Routine FetchDataAsync(bool firstVersionJustSet);

    // Each reads the fetched value when the values are readable, otherwise the default.
    int32_t GetPhoneBonusMoney(bool readable);
    float GetPhoneCooldown(bool readable);
    float GetPhoneRingTimer(bool readable);

private:
    void OnFetchComplete(Platform::FetchStatus status);

    Platform::Component& owner;
};
