#pragma once
// The game-analytics service: design, progression, resource and advertisement events, and its own
// session. It can also listen to the ad-mediation service's impression revenue reports.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

class RewardedAdService;

enum class AnalyticsProgression { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class AdAction { Request, Loaded, Show, Clicked, RewardReceived, FailedShow };
enum class AdType { RewardedVideo };
enum class AdErrorKind { Undefined, Unknown, Offline, NoFill };

// The names the events are written with.
const char* AnalyticsProgressionName(AnalyticsProgression status);
const char* ResourceFlowName(ResourceFlow flow);
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);
const char* AdErrorKindName(AdErrorKind kind);

class GameAnalyticsService {
public:
    virtual ~GameAnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetVerboseLog(bool verbose) = 0;
    virtual void EndSession() = 0;
    virtual void SubscribeToAdImpressions(RewardedAdService& ads) = 0;

    // A design event; `value` empty sends the event without a value.
    virtual void DesignEvent(std::string_view eventName, std::optional<float> value) = 0;
    virtual void ProgressionEvent(AnalyticsProgression status, std::string_view levelName, int32_t score) = 0;
    virtual void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                               std::string_view itemType, std::string_view itemId) = 0;
    // `error` only for failed shows.
    virtual void AdEvent(AdAction action, AdType type, std::string_view networkName,
                         std::string_view placement, std::optional<AdErrorKind> error) = 0;
};

}  // namespace Platform
