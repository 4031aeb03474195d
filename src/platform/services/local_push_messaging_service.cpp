/*
 * Records a token's arrival and posts the token to the scheduler, which raises OnTokenReceived
 * later.
 */
#include "platform/services/local_push_messaging_service.h"

#include "platform/services/service_recorder.h"
#include "platform/services/service_scheduler.h"

namespace Platform {

void LocalPushMessagingService::DeliverToken(std::string token) {
    recorder_.Record(MakeServiceCall("push", "token"));
    // The lambda owns the token because the parameter is gone when it runs.
    scheduler_.Post(0.0f, alive_, [this, token = std::move(token)] { OnTokenReceived.Invoke(token); });
}

}  // namespace Platform
