#pragma once
// The local push-messaging backend: no server hands out tokens, so none arrives unless a test or a
// developer delivers one. Deliveries are recorded as service "push", kind "token", without the token.
#include <memory>
#include <string>

#include "platform/services/push_messaging_service.h"

namespace Platform {

class ServiceRecorder;
class ServiceScheduler;

class LocalPushMessagingService final : public PushMessagingService {
public:
    LocalPushMessagingService(ServiceScheduler& scheduler, ServiceRecorder& recorder)
        : scheduler_(scheduler), recorder_(recorder) {}

    // OnTokenReceived follows in a later frame.
    void DeliverToken(std::string token);

private:
    ServiceScheduler& scheduler_;
    ServiceRecorder& recorder_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Platform
