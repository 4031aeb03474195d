/*
 * Turns each game-analytics call into a ServiceCall and hands it to the recorder, with enum values
 * written as words. Events do not wait for Initialize, which only sets a flag and adds its own
 * record. Ad revenue takes another path: SubscribeToAdImpressions attaches a callback to the ad
 * service, and each revenue report then becomes an "impression" record.
 */
#include "platform/services/local_game_analytics_service.h"

#include <utility>

#include "platform/services/rewarded_ad_service.h"
#include "platform/services/service_recorder.h"

namespace Platform {
namespace {
constexpr const char* SERVICE = "gameAnalytics";

ServiceCall Call(const char* kind, std::string_view name, double value = 0.0) {
    return MakeServiceCall(SERVICE, kind, name, value);
}
}  // namespace

void LocalGameAnalyticsService::Initialize() {
    initialized_ = true;
    recorder_.Record(Call("initialize", {}), true);
}

void LocalGameAnalyticsService::SetVerboseLog(bool verbose) {
    verbose_ = verbose;
    recorder_.Record(Call("verboseLog", {}, verbose ? 1 : 0));
}

void LocalGameAnalyticsService::EndSession() {
    // Counts calls, without checking that a session is open, and leaves initialized_ as it was.
    ++sessionsEnded_;
    recorder_.Record(Call("endSession", {}), true);
}

// The callback uses this object, so its Subscription is held as a member. Calling again with
// another ad service moves the listener there, though each request is recorded.
void LocalGameAnalyticsService::SubscribeToAdImpressions(RewardedAdService& ads) {
    recorder_.Record(Call("subscribeAdImpressions", {}));
    // One subscription however often this is asked for.
    impressions_ = ads.OnRevenuePaid.Subscribe([this](const AdInfo& info) {
        ServiceCall call = Call("impression", info.adUnitId, info.revenue);
        call.fields = {{"network", info.networkName}, {"format", info.adFormat}};
        recorder_.Record(std::move(call), true);
    });
}

void LocalGameAnalyticsService::DesignEvent(std::string_view eventName, std::optional<float> value) {
    ServiceCall call = Call("design", eventName, value.value_or(0.0f));
    // A missing value is recorded as the number 0, so this field tells it from a real one: 0.0f
    // gives 0 with no field, an empty optional gives 0 with value "none".
    if (!value) call.fields = {{"value", "none"}};
    recorder_.Record(std::move(call), true);
}

void LocalGameAnalyticsService::ProgressionEvent(AnalyticsProgression status, std::string_view levelName,
                                                 int32_t score) {
    ServiceCall call = Call("progression", levelName, score);
    call.fields = {{"status", AnalyticsProgressionName(status)}};
    recorder_.Record(std::move(call), true);
}

void LocalGameAnalyticsService::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                              std::string_view itemType, std::string_view itemId) {
    // The amount is recorded as passed, whatever the flow: a Sink of 5 is stored as 5, and only
    // the "flow" field shows the direction.
    ServiceCall call = Call("resource", itemId, amount);
    call.fields = {{"flow", ResourceFlowName(flow)},
                   {"currency", std::string(currency)},
                   {"itemType", std::string(itemType)},
                   {"itemId", std::string(itemId)}};
    recorder_.Record(std::move(call), true);
}

void LocalGameAnalyticsService::AdEvent(AdAction action, AdType type, std::string_view networkName,
                                        std::string_view placement, std::optional<AdErrorKind> error) {
    ServiceCall call = Call("ad", AdActionName(action));
    call.fields = {{"adType", AdTypeName(type)},
                   {"network", std::string(networkName)},
                   {"placement", std::string(placement)}};
    // The field exists only when an error was passed; the action is not checked against it.
    if (error) call.fields.emplace_back("error", AdErrorKindName(*error));
    recorder_.Record(std::move(call), true);
}

}  // namespace Platform
