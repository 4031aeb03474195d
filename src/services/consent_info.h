#pragma once
// The player's privacy decision, as the consent manager keeps and saves it ("gdprConsentInfo", the
// members in this order).
#include <cstdint>

namespace Quorvane::GDPR {

enum class ConsentState : int32_t {
    Unknown = 0,
    Applies = 1,
    DoesNotApply = 2,
};

struct ConsentInfo {
    ConsentState consentState = ConsentState::Unknown;
    bool consentVerified = false;
    bool analyticsConsentGiven = true;
    bool advertiseConsentGiven = true;

    ConsentInfo() = default;
    explicit ConsentInfo(ConsentState state) : consentState(state) {}
    ConsentInfo(ConsentState state, bool verified, bool analytics, bool advertise)
        : consentState(state),
          consentVerified(verified),
          analyticsConsentGiven(analytics),
          advertiseConsentGiven(advertise) {}

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("consentState", consentState);
        f("consentVerified", consentVerified);
        f("analyticsConsentGiven", analyticsConsentGiven);
        f("advertiseConsentGiven", advertiseConsentGiven);
    }
};

}  // namespace Quorvane::GDPR
