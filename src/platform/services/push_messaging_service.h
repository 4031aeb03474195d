#pragma once
// The push-messaging service: the game only hears about the device's messaging token.
#include <string>

#include "platform/events/event.h"

namespace Platform {

class PushMessagingService {
public:
    virtual ~PushMessagingService() = default;
    // Raised on the main thread when the service has a (new) token for this device.
    Event<const std::string&> OnTokenReceived;
};

}  // namespace Platform
