/*
 * Maps the game-analytics enums to the words that the local backend stores in its records. Each
 * function returns a string literal, so the pointer stays valid for the whole run and needs no
 * freeing.
 */
#include "platform/services/game_analytics_service.h"

namespace Platform {

const char* AnalyticsProgressionName(AnalyticsProgression status) {
    switch (status) {
        case AnalyticsProgression::Start:
            return "Start";
        case AnalyticsProgression::Complete:
            return "Complete";
        case AnalyticsProgression::Fail:
            return "Fail";
    }
    // The switch has no default case, which lets compilers warn when a new enumerator is left out;
    // a value outside the enum ends here.
    return "Undefined";
}

const char* ResourceFlowName(ResourceFlow flow) {
    return flow == ResourceFlow::Source ? "Source" : "Sink";
}

const char* AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
        case AdAction::Show:
            return "Show";
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::FailedShow:
            return "FailedShow";
    }
    return "Undefined";
}

// The parameter is unnamed because the enum has a single value; a second ad type would need a
// choice here, or its events would be written as RewardedVideo too.
const char* AdTypeName(AdType) {
    return "RewardedVideo";
}

const char* AdErrorKindName(AdErrorKind kind) {
    switch (kind) {
        case AdErrorKind::Undefined:
            return "Undefined";
        case AdErrorKind::Unknown:
            return "Unknown";
        case AdErrorKind::Offline:
            return "Offline";
        case AdErrorKind::NoFill:
            return "NoFill";
    }
    return "Undefined";
}

}  // namespace Platform
