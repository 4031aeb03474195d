/*
 * Gives the static consent event its storage, shared by all subscribers.
 */
#include "services/gdpr_consent_manager.h"

namespace Quorvane::GDPR {

Platform::StaticEvent<const ConsentInfo&> GDPRConsentManager::OnGDPRConsentVerified;

}  // namespace Quorvane::GDPR
