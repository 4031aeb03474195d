#pragma once
// The local social SDK: records each start as service "social", kind "initialize".
#include "platform/services/social_service.h"

namespace Platform {

class ServiceRecorder;

class LocalSocialService final : public SocialService {
public:
    explicit LocalSocialService(ServiceRecorder& recorder) : recorder_(recorder) {}
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }

private:
    ServiceRecorder& recorder_;
    bool initialized_ = false;
};

}  // namespace Platform
