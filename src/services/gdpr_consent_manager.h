#pragma once
// The privacy-consent manager. For now it holds only the announcement the service front listens to;
// the consent screens, the saved decision and the rest of the flow come with the consent piece.
//
// Until the event is raised: the analytics backends already record (their log stays on the device),
// the ad service runs without a consent flag, and the service front's consent steps (telling the ad
// service, starting analytics again, attribution, the SDK report) wait. They run when it is raised.
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "services/consent_info.h"

namespace Quorvane::GDPR {

class GDPRConsentManager : public Platform::Component {
public:
    // The decision is known (raised once it is final, with the record).
    static Platform::StaticEvent<const ConsentInfo&> OnGDPRConsentVerified;
};

}  // namespace Quorvane::GDPR
