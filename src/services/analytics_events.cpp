/*
 * Translates the game's analytics calls into calls on the platform's services, which it looks up
 * through the current engine each time and does not cache. Design, progression, money and ad
 * events go to the game analytics backend; progression is also logged to app analytics, and crash
 * keys go to the crash reporter. The class keeps no state, so calls need no set order, but an
 * engine must exist when one is made.
 */
#include "services/analytics_events.h"

#include <optional>

#include "platform/app/engine.h"
#include "platform/services/services.h"

namespace {
constexpr const char* CURRENCY = "Money";

Platform::Services& Services() {
    return Platform::Engine::Current().Services();
}

// Undefined is kept for the service's own unspecified code; a code not listed here becomes
// Unknown.
Platform::AdErrorKind ErrorKind(int32_t code) {
    switch (code) {
        case Platform::RewardedAdService::ERROR_OFFLINE:
            return Platform::AdErrorKind::Offline;
        case Platform::RewardedAdService::ERROR_NO_FILL:
            return Platform::AdErrorKind::NoFill;
        case Platform::RewardedAdService::ERROR_UNSPECIFIED:
            return Platform::AdErrorKind::Undefined;
        default:
            return Platform::AdErrorKind::Unknown;
    }
}

Platform::AnalyticsProgression Progression(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return Platform::AnalyticsProgression::Start;
        case ProgressionStatus::Complete:
            return Platform::AnalyticsProgression::Complete;
        case ProgressionStatus::Fail:
            return Platform::AnalyticsProgression::Fail;
    }
    // Reached only by a status outside the three enumerators, such as one cast from an integer.
    return Platform::AnalyticsProgression::Complete;
}
}  // namespace

void AnalyticsEvents::SendDesignEvent(std::string_view eventName, float eventValue) {
    Services().GameAnalytics().DesignEvent(eventName, eventValue);
}

void AnalyticsEvents::SendProgressionEvent(ProgressionStatus status, std::string_view levelName, int32_t score) {
    Platform::Services& services = Services();
    services.GameAnalytics().ProgressionEvent(Progression(status), levelName, score);
    namespace Names = Platform::AppAnalyticsNames;
    using Parameter = Platform::AnalyticsParameter;
    const std::string level(levelName);
    // Complete and Fail share the level-end event and differ only in its success text, "true" or
    // "false".
    switch (status) {
        case ProgressionStatus::Complete:
        case ProgressionStatus::Fail:
            services.AppAnalytics().LogEvent(
                Names::EVENT_LEVEL_END,
                {Parameter::Text(Names::PARAMETER_LEVEL_NAME, level),
                 Parameter::Text(Names::PARAMETER_SUCCESS,
                                 status == ProgressionStatus::Complete ? "true" : "false")});
            break;
        case ProgressionStatus::Start:
            services.AppAnalytics().LogEvent(Names::EVENT_LEVEL_START,
                                             {Parameter::Text(Names::PARAMETER_LEVEL_NAME, level)});
            break;
    }
    services.AppAnalytics().LogEvent(Names::EVENT_LEVEL_UP, {Parameter::Text(Names::PARAMETER_LEVEL, level)});
}

// The Sink flow marks money leaving the player, so the amount is passed on with its sign
// unchanged: a cost of 50 goes out as 50.0. Whole amounts stay exact in a float up to 16,777,216.
void AnalyticsEvents::SendPurchaseEvent(std::string_view item, int32_t cost, std::string_view id) {
    Services().GameAnalytics().ResourceEvent(Platform::ResourceFlow::Sink, CURRENCY, static_cast<float>(cost),
                                             item, id);
}

// Mirrors SendPurchaseEvent with the Source flow: `cost` is here the amount gained.
void AnalyticsEvents::SendCurencyEarnedEvent(std::string_view item, int32_t cost, std::string_view id) {
    Services().GameAnalytics().ResourceEvent(Platform::ResourceFlow::Source, CURRENCY,
                                             static_cast<float>(cost), item, id);
}

void AnalyticsEvents::SetCrashlyticsKey(std::string_view key, std::string_view value) {
    Services().CrashReports().SetCustomKey(key, value);
}

void AnalyticsEvents::SendAdEvent(Platform::AdAction action, const std::string& rewardedAdUnitId,
                                  const Platform::AdError* error) {
    // Stays empty when no error is given, so an ad event without a failure carries no error kind,
    // not even Unknown.
    std::optional<Platform::AdErrorKind> kind;
    if (error != nullptr) kind = ErrorKind(error->code);
    Services().GameAnalytics().AdEvent(action, Platform::AdType::RewardedVideo, AD_NETWORK_NAME,
                                       rewardedAdUnitId, kind);
}
