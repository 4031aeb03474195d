#include "services/sdk_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/services/local_rewarded_ad_service.h"
#include "platform/services/services.h"
#include "services/gdpr_consent_manager.h"
#include "services/service_settings.h"

using Platform::Log;

Platform::StaticEvent<> SDKManager::OnSdkReportDue;

namespace {
constexpr const char* FIRST_INSTALLED_VERSION_KEY = "first_installed_version";
constexpr const char* AD_DELAY_SAVED_KEY = "int_ad_delay";
constexpr const char* SDK_REPORT_KEY = "GASDKDetailsEntry";
constexpr const char* CURRENCY = "Money";
constexpr float SDK_REPORT_DELAY = 3.0f;
constexpr float FIRST_VERSION_PROPERTY_WAIT = 0.5f;

Platform::Services& Services() {
    return Platform::Engine::Current().Services();
}

Platform::AdErrorKind ErrorKind(int32_t code) {
    switch (code) {
        case Platform::RewardedAdService::ERROR_OFFLINE:
            return Platform::AdErrorKind::Offline;
        case Platform::RewardedAdService::ERROR_NO_FILL:
            return Platform::AdErrorKind::NoFill;
        case Platform::RewardedAdService::ERROR_UNSPECIFIED:
            return Platform::AdErrorKind::Undefined;
        default:
            return Platform::AdErrorKind::Unknown;
    }
}

Platform::AnalyticsProgression Progression(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return Platform::AnalyticsProgression::Start;
        case ProgressionStatus::Complete:
            return Platform::AnalyticsProgression::Complete;
        case ProgressionStatus::Fail:
            return Platform::AnalyticsProgression::Fail;
    }
    return Platform::AnalyticsProgression::Complete;
}

// Remote values are doubles; the game's numbers are truncated toward zero, and a value outside the
// 32-bit range (a typo on the server) is clamped rather than cast past its end.
int32_t TruncatedInt(double value) {
    if (!std::isfinite(value)) return 0;
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}
}  // namespace

SDKManager::SDKManager() {
    const Velmora::ServiceSettings& settings = Velmora::CurrentServiceSettings();
    adsAvailable = settings.adsAvailable;
    if (adsAvailable) rewardedAdUnitId = settings.rewardedAdUnitId;
}

SDKManager& SDKManager::Create() {
    if (SDKManager* existing = Find()) return *existing;
    Platform::Engine::WakeAtOnceScope wakeNow;
    Platform::GameObject& object = Platform::GameObject::Create("SDKManager");
    Platform::DontDestroyOnLoad(object);
    return object.AddComponent<SDKManager>();
}

bool SDKManager::HasServices() const {
    return Platform::Engine::Exists();
}

float SDKManager::RewardedAdRetryDelay(int32_t attempt) {
    return std::ldexp(1.0f, std::clamp(attempt, 0, 6));
}

// ---- start-up ----

void SDKManager::Awake() { ClaimInstance(); }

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
        InitializeAdService();
        return;
    }
    // Enabled again: take up the notices that were dropped while disabled.
    if (adServiceReady) {
        SubscribeAdNotices();
    } else if (adsAvailable && Services().RewardedAds().IsInitialized()) {
        OnAdServiceInitialized();
    } else if (adsAvailable) {
        adServiceInitialized =
            Services().RewardedAds().OnInitialized.Subscribe([this] { OnAdServiceInitialized(); });
    }
    if (isFirebaseAvailable) {
        pushToken = Services().PushMessaging().OnTokenReceived.Subscribe(
            [](const std::string& token) { Services().Attribution().SetDeviceToken(token); });
    }
}

void SDKManager::InitializeAdService() {
    if (!adsAvailable) {
        Log::Error("Rewarded ads are unavailable this run: the ad settings are not usable (see above)");
        return;
    }
    const Velmora::ServiceSettings& settings = Velmora::CurrentServiceSettings();
    Platform::RewardedAdService& ads = Services().RewardedAds();
    if (Platform::LocalRewardedAdService* local = Services().LocalRewardedAds()) {
        local->SetLoadDelay(settings.placeholderAdLoadSeconds);
    }
    adServiceInitialized = ads.OnInitialized.Subscribe([this] { OnAdServiceInitialized(); });
    ads.Initialize(settings.adSdkKey);
}

void SDKManager::OnAdServiceInitialized() {
    adServiceInitialized.Reset();
    adServiceReady = true;
    Log::Info("APPLOVIN INITIALIZED!");
    SubscribeAdNotices();
    LoadRewardedAd();
}

void SDKManager::SubscribeAdNotices() {
    Platform::RewardedAdService& ads = Services().RewardedAds();
    adLoaded = ads.OnLoaded.Subscribe([this](const Platform::AdInfo& info) { OnRewardedAdLoaded(info); });
    adLoadFailed =
        ads.OnLoadFailed.Subscribe([this](const std::string& unit, const Platform::AdError& error) {
            OnRewardedAdLoadFailed(unit, error);
        });
    adDisplayed =
        ads.OnDisplayed.Subscribe([this](const Platform::AdInfo& info) { OnRewardedAdDisplayed(info); });
    adDisplayFailed =
        ads.OnDisplayFailed.Subscribe([this](const Platform::AdInfo& info, const Platform::AdError& error) {
            OnRewardedAdDisplayFailed(info, error);
        });
    adClicked = ads.OnClicked.Subscribe([this](const Platform::AdInfo& info) { OnRewardedAdClicked(info); });
    // Impression revenue is reported by the revenue tracker, which listens on its own.
    adRevenuePaid = ads.OnRevenuePaid.Subscribe([](const Platform::AdInfo&) {});
    adRewardReceived = ads.OnRewardReceived.Subscribe(
        [this](const Platform::AdInfo& info) { OnRewardedAdRewardReceived(info); });
    adHidden = ads.OnHidden.Subscribe([this](const Platform::AdInfo& info) { OnRewardedAdHidden(info); });
}

void SDKManager::Start() {
    if (!IsInstance()) return;
    Log::Info("Starting Firebase Init!");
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
    StartRoutine(FetchDataAsync());
    Log::Info("FIREBASE AVAILABLE!");
    pushToken = services.PushMessaging().OnTokenReceived.Subscribe(
        [](const std::string& token) { Services().Attribution().SetDeviceToken(token); });
    isFirebaseAvailable = true;
}

Platform::Routine SDKManager::FetchDataAsync() {
    // Registered before the wait, so the getters never read a bare zero meanwhile.
    Services().RemoteConfig().SetDefaults({
        {KEY_AD_DELAY, Platform::RemoteValue::Number(DEFAULT_AD_DELAY)},
        {KEY_PHONE_BONUS, Platform::RemoteValue::Number(DEFAULT_PHONE_BONUS)},
        {KEY_PHONE_COOLDOWN, Platform::RemoteValue::Number(DEFAULT_PHONE_COOLDOWN)},
        {KEY_PHONE_DURATION, Platform::RemoteValue::Number(DEFAULT_PHONE_DURATION)},
    });
    // The new user property goes out before the fetch, so the fetch can already be targeted by it.
    if (firstVersionJustSet) co_await Platform::RealSeconds(FIRST_VERSION_PROPERTY_WAIT);
    Log::Info("Fetching data...");
    Platform::Ref<SDKManager> self(this);
    Services().RemoteConfig().Fetch(FETCH_CACHE_EXPIRATION_SECONDS, [self](Platform::FetchStatus status) {
        if (SDKManager* manager = self.Get()) manager->OnFetchComplete(status);
    });
}

void SDKManager::OnFetchComplete(Platform::FetchStatus) {
    Log::Info("Remote Config fetch complete!");
    Platform::RemoteConfigService& remote = Services().RemoteConfig();
    const Platform::FetchStatus last = remote.LastFetchStatus();
    // The values already active (or the defaults) stay; nothing is retried before the next start.
    if (last == Platform::FetchStatus::Failure || last == Platform::FetchStatus::Pending) return;
    remote.Activate();
    if (Platform::Application::IsDevelopmentBuild()) {
        const std::vector<std::string> keys = remote.Keys();
        Log::Info("Firebase : Count " + std::to_string(keys.size()));
        for (const std::string& key : keys) {
            Log::Info("Firebase : " + key + " : Firebase Value : " + remote.GetValue(key).StringValue());
        }
    }
    Platform::Engine::Current().Store().SetFloat(
        AD_DELAY_SAVED_KEY, static_cast<float>(remote.GetValue(KEY_AD_DELAY).DoubleValue()));
}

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
    isGDPRVerified = true;
}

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
    const std::string reported = Platform::Engine::Current().Store().GetString(SDK_REPORT_KEY, "");
    if (hasGAInitialized && reported != Platform::Application::Version()) OnSdkReportDue.Invoke();
}

void SDKManager::OnDisable() {
    consentVerified.Reset();
    adServiceInitialized.Reset();
    adLoaded.Reset();
    adLoadFailed.Reset();
    adDisplayed.Reset();
    adDisplayFailed.Reset();
    adClicked.Reset();
    adRevenuePaid.Reset();
    adRewardReceived.Reset();
    adHidden.Reset();
    pushToken.Reset();
}

// ---- smartphone values ----

int32_t SDKManager::GetPhoneBonusMoney() {
    if (!isFirebaseAvailable || !HasServices()) {
        Log::Info("Firebase not read, returning default value");
        return static_cast<int32_t>(DEFAULT_PHONE_BONUS);
    }
    return TruncatedInt(Services().RemoteConfig().GetValue(KEY_PHONE_BONUS).DoubleValue());
}

float SDKManager::GetPhoneCooldown() {
    if (!isFirebaseAvailable || !HasServices()) {
        Log::Info("Firebase not ready, returning default value");
        return DEFAULT_PHONE_COOLDOWN;
    }
    Log::Info("Firebase is available! Attempting to load firebase value....");
    return static_cast<float>(Services().RemoteConfig().GetValue(KEY_PHONE_COOLDOWN).DoubleValue());
}

float SDKManager::GetPhoneRingTimer() {
    if (!isFirebaseAvailable || !HasServices()) {
        Log::Info("Firebase not read, returning default value");
        return DEFAULT_PHONE_DURATION;
    }
    return static_cast<float>(
        TruncatedInt(Services().RemoteConfig().GetValue(KEY_PHONE_DURATION).DoubleValue()));
}

// ---- rewarded ads ----

void SDKManager::LoadRewardedAd() {
    if (!HasServices()) return;
    if (!adsAvailable) {
        Log::Warning("Rewarded ads are unavailable this run; nothing to load");
        return;
    }
    Log::Info("Starting to load rewarded ads!");
    Services().RewardedAds().LoadRewardedAd(rewardedAdUnitId);
    SendAdEvent(Platform::AdAction::Request);
}

void SDKManager::ShowRewardedAd(std::function<void()> rewardedCallback,
                                std::function<void()> failedCallback) {
    if (!HasServices()) {
        if (failedCallback) failedCallback();  // no engine, no ad
        return;
    }
    Log::Info("Attempting to show rewarded ad!!");
    // An earlier request's wait goes in every case: its checks would otherwise end this request.
    StopWaitForRewardedAd();
    Platform::RewardedAdService& ads = Services().RewardedAds();
    if (adsAvailable && ads.IsRewardedAdReady(rewardedAdUnitId)) {
        Log::Info("Rewarded ready, showing rewarded ad.");
        ads.ShowRewardedAd(rewardedAdUnitId);
    } else {
        waitForRewardedAd = StartRoutine(WaitForRewardedAd());
    }
    rewardedAdCallback = std::move(rewardedCallback);
    failCallback = std::move(failedCallback);
}

Platform::Routine SDKManager::WaitForRewardedAd() {
    for (int check = 0; check < REWARDED_AD_CHECKS; ++check) {
        co_await Platform::Seconds(1.0f);
        Platform::RewardedAdService& ads = Services().RewardedAds();
        if (adsAvailable && ads.IsRewardedAdReady(rewardedAdUnitId)) {
            waitForRewardedAd = {};
            ads.ShowRewardedAd(rewardedAdUnitId);
            co_return;
        }
    }
    waitForRewardedAd = {};
    std::function<void()> failed = std::move(failCallback);
    ClearCallbacks();
    if (failed) failed();
}

Platform::Routine SDKManager::LoadRewardedAdAfter(float seconds) {
    co_await Platform::Seconds(seconds);
    retryLoad = {};
    LoadRewardedAd();
}

void SDKManager::StopWaitForRewardedAd() {
    if (waitForRewardedAd.IsEmpty()) return;
    StopRoutine(waitForRewardedAd);
    waitForRewardedAd = {};
}

void SDKManager::ClearCallbacks() {
    rewardedAdCallback = nullptr;
    failCallback = nullptr;
}

void SDKManager::OnRewardedAdLoaded(const Platform::AdInfo& info) {
    if (info.adUnitId != rewardedAdUnitId) return;
    rewardedAdRetryAttempt = 0;
    SendAdEvent(Platform::AdAction::Loaded);
}

void SDKManager::OnRewardedAdLoadFailed(const std::string& adUnitId, const Platform::AdError& error) {
    if (adUnitId != rewardedAdUnitId) return;
    ++rewardedAdRetryAttempt;
    if (!retryLoad.IsEmpty()) StopRoutine(retryLoad);
    retryLoad = StartRoutine(LoadRewardedAdAfter(RewardedAdRetryDelay(rewardedAdRetryAttempt)));
    Log::Info("Failed to load rewarded ad!! " + std::to_string(rewardedAdRetryAttempt));
    SendAdEvent(Platform::AdAction::FailedShow, &error);
}

void SDKManager::OnRewardedAdDisplayed(const Platform::AdInfo& info) {
    if (info.adUnitId != rewardedAdUnitId) return;
    SendAdEvent(Platform::AdAction::Show);
}

void SDKManager::OnRewardedAdClicked(const Platform::AdInfo& info) {
    if (info.adUnitId != rewardedAdUnitId) return;
    SendAdEvent(Platform::AdAction::Clicked);
}

// The actions are taken out before they run, so an action that asks for the next ad keeps its pair.
void SDKManager::OnRewardedAdRewardReceived(const Platform::AdInfo& info) {
    if (info.adUnitId != rewardedAdUnitId) return;
    StopWaitForRewardedAd();
    Log::Info("Ad Reward Complete!");
    std::function<void()> rewarded = std::move(rewardedAdCallback);
    ClearCallbacks();
    if (rewarded) rewarded();
    SendAdEvent(Platform::AdAction::RewardReceived);
}

void SDKManager::OnRewardedAdHidden(const Platform::AdInfo& info) {
    if (info.adUnitId != rewardedAdUnitId) return;
    StopWaitForRewardedAd();
    Log::Info("Ad dismissed!");
    // After a reward the pair is already cleared: only a close without one counts as failed.
    std::function<void()> failed = std::move(failCallback);
    ClearCallbacks();
    if (failed) failed();
    LoadRewardedAd();
}

void SDKManager::OnRewardedAdDisplayFailed(const Platform::AdInfo& info, const Platform::AdError& error) {
    if (info.adUnitId != rewardedAdUnitId) return;
    StopWaitForRewardedAd();
    Log::Info("Failed to display rewarded ad!! " + std::to_string(rewardedAdRetryAttempt));
    std::function<void()> failed = std::move(failCallback);
    ClearCallbacks();
    if (failed) failed();
    LoadRewardedAd();
    SendAdEvent(Platform::AdAction::FailedShow, &error);
}

void SDKManager::SendAdEvent(Platform::AdAction action, const Platform::AdError* error) {
    std::optional<Platform::AdErrorKind> kind;
    if (error != nullptr) kind = ErrorKind(error->code);
    Services().GameAnalytics().AdEvent(action, Platform::AdType::RewardedVideo, AD_NETWORK_NAME,
                                       rewardedAdUnitId, kind);
}

// ---- analytics and crash keys ----

void SDKManager::SendDesignEvent(std::string_view eventName, float eventValue) {
    if (!HasServices()) return;
    Services().GameAnalytics().DesignEvent(eventName, eventValue);
}

void SDKManager::SendProgressionEvent(ProgressionStatus status, std::string_view levelName, int32_t score) {
    if (!HasServices()) return;
    Platform::Services& services = Services();
    services.GameAnalytics().ProgressionEvent(Progression(status), levelName, score);
    namespace Names = Platform::AppAnalyticsNames;
    using Parameter = Platform::AnalyticsParameter;
    const std::string level(levelName);
    switch (status) {
        case ProgressionStatus::Complete:
        case ProgressionStatus::Fail:
            services.AppAnalytics().LogEvent(
                Names::EVENT_LEVEL_END,
                {Parameter::Text(Names::PARAMETER_LEVEL_NAME, level),
                 Parameter::Text(Names::PARAMETER_SUCCESS,
                                 status == ProgressionStatus::Complete ? "true" : "false")});
            break;
        case ProgressionStatus::Start:
            services.AppAnalytics().LogEvent(Names::EVENT_LEVEL_START,
                                             {Parameter::Text(Names::PARAMETER_LEVEL_NAME, level)});
            break;
    }
    services.AppAnalytics().LogEvent(Names::EVENT_LEVEL_UP, {Parameter::Text(Names::PARAMETER_LEVEL, level)});
}

void SDKManager::SendPurchaseEvent(std::string_view item, int32_t cost, std::string_view id) {
    if (!HasServices()) return;
    Services().GameAnalytics().ResourceEvent(Platform::ResourceFlow::Sink, CURRENCY, static_cast<float>(cost),
                                             item, id);
}

void SDKManager::SendCurencyEarnedEvent(std::string_view item, int32_t cost, std::string_view id) {
    if (!HasServices()) return;
    Services().GameAnalytics().ResourceEvent(Platform::ResourceFlow::Source, CURRENCY,
                                             static_cast<float>(cost), item, id);
}

void SDKManager::SetCrashlyticsKey(std::string_view key, std::string_view value) {
    if (!HasServices()) return;
    Services().CrashReports().SetCustomKey(key, value);
}
