#include "services/sdk_manager.h"

// Placeholder bodies so the game links while the service front is being written.
SDKManager* SDKManager::instance = nullptr;

SDKManager& SDKManager::Instance() {
    static SDKManager none;
    return instance != nullptr ? *instance : none;
}
void SDKManager::ShowRewardedAd(std::function<void()>, std::function<void()> failCallback) {
    if (failCallback) failCallback();
}
void SDKManager::LoadRewardedAd() {}
void SDKManager::SendDesignEvent(std::string_view, float) {}
void SDKManager::SendProgressionEvent(ProgressionStatus, std::string_view, int32_t) {}
void SDKManager::SendPurchaseEvent(std::string_view, int32_t, std::string_view) {}
void SDKManager::SendCurencyEarnedEvent(std::string_view, int32_t, std::string_view) {}
void SDKManager::SetCrashlyticsKey(std::string_view, std::string_view) {}
int32_t SDKManager::GetPhoneBonusMoney() {
    return 200;
}
float SDKManager::GetPhoneCooldown() {
    return 120.0f;
}
float SDKManager::GetPhoneRingTimer() {
    return 10.0f;
}
