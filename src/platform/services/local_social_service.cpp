#include "platform/services/local_social_service.h"

#include "platform/services/service_recorder.h"

namespace Platform {

void LocalSocialService::Initialize() {
    initialized_ = true;
    ServiceCall call;
    call.service = "social";
    call.kind = "initialize";
    recorder_.Record(std::move(call));
}

}  // namespace Platform
