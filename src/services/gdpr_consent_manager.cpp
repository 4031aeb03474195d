#include "services/gdpr_consent_manager.h"

namespace Quorvane::GDPR {

Platform::Event<const ConsentInfo&> GDPRConsentManager::OnGDPRConsentVerified;

}  // namespace Quorvane::GDPR
