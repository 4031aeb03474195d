/*
 * Brings the outside services up on one component that outlives scene loads, and hands the game's
 * calls on to its ads, remote values and analytics members. OnEnable starts analytics, social and
 * ads; Start then asks for the dependency check, whose answer opens remote values and push tokens.
 * The consent notice arrives separately and decides on attribution and the SDK report. Neither of
 * these two answers reads flags set by the other, so they may come in either order.
 */
#include "services/sdk_manager.h"

#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/services/services.h"
#include "data/save_load_manager.h"
#include "services/gdpr_consent_manager.h"
#include "services/service_settings.h"

using Platform::Log;

Platform::StaticEvent<> SDKManager::OnSdkReportDue;

namespace {
constexpr std::string_view FIRST_INSTALLED_VERSION_KEY = SaveLoadManager::FIRST_INSTALLED_VERSION;
constexpr std::string_view AD_DELAY_SAVED_KEY = SaveLoadManager::AD_DELAY;
constexpr std::string_view SDK_REPORT_KEY = SaveLoadManager::SDK_REPORTED_VERSION;

constexpr float SDK_REPORT_DELAY = 3.0f;

// Looked up on each use instead of being kept, so no reference to an earlier engine's services
// stays behind. It needs a live engine, which is why the forwarding methods ask HasServices()
// first.
Platform::Services& Services() {
    return Platform::Engine::Current().Services();
}
}  // namespace

SDKManager::SDKManager() = default;

// A repeated call returns the live front, so start-up does not run twice.
SDKManager& SDKManager::Create() {
    if (SDKManager* existing = Find()) return *existing;
    // Has to be in scope when AddComponent runs below, so that the caller gets a front that has
    // already woken.
    Platform::Engine::WakeAtOnceScope wakeNow;
    Platform::GameObject& object = Platform::GameObject::Create("SDKManager");
    Platform::DontDestroyOnLoad(object);
    return object.AddComponent<SDKManager>();
}

bool SDKManager::HasServices() const {
    return Platform::Engine::Exists();
}

float SDKManager::RewardedAdRetryDelay(int32_t attempt) {
    return RewardedAds::RewardedAdRetryDelay(attempt);
}

// ---- start-up ----

void SDKManager::Awake() { ClaimInstance(); }

// Runs at every enable, but `started` lets the services start only the first time; later enables
// just renew what OnDisable dropped. A second component that did not claim the instance leaves at
// the first line and starts nothing.
void SDKManager::OnEnable() {
    if (!IsInstance()) return;
    consentVerified = Quorvane::GDPR::GDPRConsentManager::OnGDPRConsentVerified.Subscribe(
        [this](const Quorvane::GDPR::ConsentInfo& info) { OnConsentVerified(info); });
    if (!started) {
        started = true;
        Platform::Services& services = Services();
        services.GameAnalytics().Initialize();
        Log::Info("GameAnalytics Initialized!");
        services.Social().Initialize();
        Log::Info("Facebook Initialized!");
        rewardedAds.InitializeAdService();
        return;
    }
    // Enabled again: take up the notices that were dropped while disabled.
    rewardedAds.TakeUpNotices();
    // False at the first enable, when OnDependenciesChecked makes this subscription instead.
    if (isFirebaseAvailable) {
        pushToken = Services().PushMessaging().OnTokenReceived.Subscribe(
            [](const std::string& token) { Services().Attribution().SetDeviceToken(token); });
    }
}

void SDKManager::Start() {
    if (!IsInstance()) return;
    Log::Info("Starting Firebase Init!");
    // The answer can come after this component is gone; the Ref then yields null and the answer is
    // dropped.
    Platform::Ref<SDKManager> self(this);
    Services().RemoteConfig().CheckDependencies([self](Platform::DependencyStatus status) {
        if (SDKManager* manager = self.Get()) manager->OnDependenciesChecked(status);
    });
}

void SDKManager::OnDependenciesChecked(Platform::DependencyStatus status) {
    if (status != Platform::DependencyStatus::Available) {
        // No remote values this run: the getters keep their fallbacks.
        Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                   Platform::DependencyStatusName(status));
        return;
    }
    Platform::Services& services = Services();
    services.AppAnalytics().SetCollectionEnabled(true);
    Platform::KeyValueStore& store = Platform::Engine::Current().Store();
    // Written only when absent, so an update keeps the version first seen. It must come before the
    // fetch, which itself saves an ad delay: the other way round, a fresh install could pass for
    // an old player.
    if (!store.HasKey(FIRST_INSTALLED_VERSION_KEY)) {
        // A saved ad delay means the player started before versions were kept.
        const std::string version = store.HasKey(AD_DELAY_SAVED_KEY) ? std::string(LEGACY_FIRST_VERSION)
                                                                     : Platform::Application::Version();
        store.SetString(FIRST_INSTALLED_VERSION_KEY, version);
        services.AppAnalytics().SetUserProperty(FIRST_INSTALLED_VERSION_KEY, version);
        firstVersionJustSet = true;
    }
    if (Platform::Application::IsDevelopmentBuild()) {
        Log::Info("Firebase : App Version :: " + Platform::Application::Version());
    }
    // With the flag set, the fetch holds back half a second so the user property goes first;
    // otherwise it starts at once.
    StartRoutine(remoteValues.FetchDataAsync(firstVersionJustSet));
    Log::Info("FIREBASE AVAILABLE!");
    pushToken = services.PushMessaging().OnTokenReceived.Subscribe(
        [](const std::string& token) { Services().Attribution().SetDeviceToken(token); });
    // Set when the fetch is started, not when it ends; from here on the phone getters ask the
    // service.
    isFirebaseAvailable = true;
}

// The advertising answer is passed to the ads in both cases; the analytics answer alone picks the
// branch.
void SDKManager::OnConsentVerified(const Quorvane::GDPR::ConsentInfo& info) {
    Platform::Services& services = Services();
    services.RewardedAds().SetHasUserConsent(info.advertiseConsentGiven);
    services.RewardedAds().SetIsAgeRestrictedUser(false);
    if (info.analyticsConsentGiven) {
        if (Platform::Application::IsDevelopmentBuild()) services.GameAnalytics().SetVerboseLog(true);
        services.GameAnalytics().Initialize();
        services.GameAnalytics().SubscribeToAdImpressions(services.RewardedAds());
        services.Social().Initialize();
        StartAttribution();
        hasGAInitialized = true;
        StartRoutine(CheckSdkReport());
    } else {
        services.GameAnalytics().EndSession();
    }
    // Means that an answer came, whichever it was.
    isGDPRVerified = true;
}

// Reached only with analytics consent. Without a usable token it logs a warning and returns, and
// the rest of the consent handling goes on.
void SDKManager::StartAttribution() {
    const Velmora::ServiceSettings& settings = Velmora::CurrentServiceSettings();
    if (!settings.attributionAvailable) {
        Log::Warning("Attribution stays off: the service settings hold no usable app token");
        return;
    }
    Platform::AttributionConfig config;
    config.appToken = settings.attributionAppToken;
    config.environment = Platform::Application::IsDevelopmentBuild()
                             ? Platform::AttributionEnvironment::Sandbox
                             : Platform::AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = Platform::AttributionLogLevel::Info;
    config.sendInBackground = true;
    Services().Attribution().Start(config);
}

Platform::Routine SDKManager::CheckSdkReport() {
    co_await Platform::Seconds(SDK_REPORT_DELAY);
    // Read after the wait, so a report saved in the meantime counts. A missing entry reads as "",
    // which differs from a real version and makes the report due.
    const std::string reported = Platform::Engine::Current().Store().GetString(SDK_REPORT_KEY, "");
    if (hasGAInitialized && reported != Platform::Application::Version()) OnSdkReportDue.Invoke();
}

// Drops the subscriptions but keeps the flags, which tell the next OnEnable what to renew.
void SDKManager::OnDisable() {
    consentVerified.Reset();
    rewardedAds.DropNotices();
    pushToken.Reset();
}

// ---- forwarded to the services' own classes ----

int32_t SDKManager::GetPhoneBonusMoney() {
    // When either condition fails, the value comes from the local fallback.
    return remoteValues.GetPhoneBonusMoney(isFirebaseAvailable && HasServices());
}

float SDKManager::GetPhoneCooldown() {
    return remoteValues.GetPhoneCooldown(isFirebaseAvailable && HasServices());
}

float SDKManager::GetPhoneRingTimer() {
    return remoteValues.GetPhoneRingTimer(isFirebaseAvailable && HasServices());
}

void SDKManager::LoadRewardedAd() {
    if (!HasServices()) return;
    rewardedAds.LoadRewardedAd();
}

// Without an engine the failure action runs inside this call and the reward action is dropped.
void SDKManager::ShowRewardedAd(std::function<void()> rewardedCallback,
                                std::function<void()> failedCallback) {
    if (!HasServices()) {
        if (failedCallback) failedCallback();  // no engine, no ad
        return;
    }
    rewardedAds.ShowRewardedAd(std::move(rewardedCallback), std::move(failedCallback));
}

// Without an engine the event is dropped, not queued; the calls below do the same.
void SDKManager::SendDesignEvent(std::string_view eventName, float eventValue) {
    if (!HasServices()) return;
    analytics.SendDesignEvent(eventName, eventValue);
}

void SDKManager::SendProgressionEvent(ProgressionStatus status, std::string_view levelName, int32_t score) {
    if (!HasServices()) return;
    analytics.SendProgressionEvent(status, levelName, score);
}

void SDKManager::SendPurchaseEvent(std::string_view item, int32_t cost, std::string_view id) {
    if (!HasServices()) return;
    analytics.SendPurchaseEvent(item, cost, id);
}

void SDKManager::SendCurencyEarnedEvent(std::string_view item, int32_t cost, std::string_view id) {
    if (!HasServices()) return;
    analytics.SendCurencyEarnedEvent(item, cost, id);
}

void SDKManager::SetCrashlyticsKey(std::string_view key, std::string_view value) {
    if (!HasServices()) return;
    analytics.SetCrashlyticsKey(key, value);
}
