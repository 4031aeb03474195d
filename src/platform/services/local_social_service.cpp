/*
 * Starts at once: the flag is set during the call, with no later notice.
 */
#include "platform/services/local_social_service.h"

#include "platform/services/service_recorder.h"

namespace Platform {

void LocalSocialService::Initialize() {
    initialized_ = true;
    recorder_.Record(MakeServiceCall("social", "initialize"));
}

}  // namespace Platform
