#include "services/placeholder_ad_screen.h"

#include <cmath>
#include <string>

#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/local_rewarded_ad_service.h"
#include "platform/services/services.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/service_settings.h"
#include "util/view_check.h"

namespace {
Platform::LocalRewardedAdService* LocalAds() {
    return Platform::Engine::Current().Services().LocalRewardedAds();
}
}  // namespace

bool PlaceholderAdScreen::Bind(const PlaceholderAdScreenView& parts) {
    return Velmora::BindView("PlaceholderAdScreen", parts, view, bound);
}

void PlaceholderAdScreen::Awake() {
    if (!ClaimInstance()) return;
    if (bound) view.screen->SetActive(false);
}

void PlaceholderAdScreen::OnEnable() {
    if (!IsInstance() || !bound) return;
    // With another ad backend in place there is nothing to present here.
    if (Platform::LocalRewardedAdService* ads = LocalAds()) {
        presented = ads->OnPresent.Subscribe([this](const Platform::AdInfo&) { Present(); });
    }
    closeClicked = view.closeButton->onClick.Subscribe([this] { Close(); });
}

void PlaceholderAdScreen::OnDisable() {
    // An ad left on screen would hold the flow forever: it counts as closed.
    if (showing) Close();
    presented.Reset();
    closeClicked.Reset();
}

void PlaceholderAdScreen::Present() {
    rewardSeconds = Velmora::CurrentServiceSettings().placeholderAdRewardSeconds;
    secondsLeft = rewardSeconds;
    // No countdown value equals -1, so the first ShowCountdown writes the label even if the last
    // ad stopped on the same second.
    shownSecond = -1;
    earned = false;
    showing = true;
    // Moves this object and each ancestor to the end of its siblings, so the ad draws last at each
    // level. The root has no parent and is left alone.
    for (Platform::Transform* t = &transform(); t != nullptr && t->Parent() != nullptr; t = t->Parent()) {
        t->SetAsLastSibling();
    }
    view.screen->SetActive(true);
    ShowCountdown();
}

void PlaceholderAdScreen::Update() {
    // Once earned, the countdown rests and the ad stays up until it is closed.
    if (!showing || earned) return;
    secondsLeft -= Platform::Time::UnscaledDeltaTime();  // real seconds: a paused game still runs the ad
    if (secondsLeft <= 0.0f) {
        secondsLeft = 0.0f;
        earned = true;
    }
    ShowCountdown();
}

void PlaceholderAdScreen::ShowCountdown() {
    // With 1 of 3 seconds left the bar is about 0.67 full. A reward time of zero gives a full bar
    // instead of a division by zero.
    view.progressFill->SetFillAmount(rewardSeconds > 0.0f ? 1.0f - secondsLeft / rewardSeconds : 1.0f);
    Platform::Text& label = *view.countdownLabel;
    // Rounded up, so 2.1 seconds left reads 3 and 0.4 still reads 1.
    const int second = earned ? 0 : static_cast<int>(std::ceil(secondsLeft));
    if ((second == shownSecond && !earned) || (earned && shownSecond == 0)) return;
    shownSecond = second;
    if (earned) {
        label.SetText("\xEF\x80\x8C  Reward earned!\nClose the ad to collect it.");  // U+F00C, a check
    } else {
        label.SetText("Reward in " + std::to_string(second) + (second == 1 ? " second" : " seconds"));
    }
}

void PlaceholderAdScreen::Close() {
    if (!showing) return;
    // Cleared before the reports go out, so a repeated Close returns early and the backend hears
    // one close per ad.
    showing = false;
    view.screen->SetActive(false);
    // OnDisable can bring us here during shutdown, when there may be no engine left to ask for the
    // backend.
    if (!Platform::Engine::Exists()) return;
    if (Platform::LocalRewardedAdService* ads = LocalAds()) {
        // The reward must go first: RewardedAds runs the fail action on a close that finds no
        // reward before it.
        if (earned) ads->ReportRewardReceived();
        ads->ReportHidden();
    }
}
