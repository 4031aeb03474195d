#pragma once
// The local attribution backend: records the start (environment, log level; never the app token) and
// the device token's arrival (never the token) as service "attribution", in the recorder and the
// local analytics log. Tests read what was passed from LastConfig and DeviceToken.
#include <string>

#include "platform/services/attribution_service.h"

namespace Platform {

class ServiceRecorder;

class LocalAttributionService final : public AttributionService {
public:
    explicit LocalAttributionService(ServiceRecorder& recorder) : recorder_(recorder) {}

    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_; }
    void SetDeviceToken(std::string_view token) override;

    const AttributionConfig& LastConfig() const { return config_; }
    const std::string& DeviceToken() const { return deviceToken_; }

private:
    ServiceRecorder& recorder_;
    AttributionConfig config_;
    std::string deviceToken_;
    bool started_ = false;
};

}  // namespace Platform
