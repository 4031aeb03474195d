#pragma once
// The in-game placeholder ad the local ad backend shows in place of a real advertisement: a
// full-screen "Advertisement" panel over everything, a countdown in real seconds, and a close button.
// Watched to the end (the service settings' reward seconds), closing it pays: the backend hears the
// reward, then the close. Closed earlier, it hears only the close, and the caller's fail action runs.
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class Image;
class Text;
struct AdInfo;
}  // namespace Platform

// The screen's parts, built by services/ad_screens_view.h. `screen` is hidden until an ad shows; the
// component sits on an object that stays active, so it hears the backend meanwhile.
struct PlaceholderAdScreenView {
    Platform::Ref<Platform::GameObject> screen;
    Platform::Ref<Platform::Button> closeButton;
    Platform::Ref<Platform::Text> countdownLabel;
    Platform::Ref<Platform::Image> progressFill;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("screen", screen);
        c.Part("closeButton", closeButton);
        c.Part("countdownLabel", countdownLabel);
        c.Part("progressFill", progressFill);
    }
};

class PlaceholderAdScreen : public Platform::Component, public Platform::SingleInstance<PlaceholderAdScreen> {
public:

    // Before the screen wakes; false, with an error per missing part, unless every part is present.
    bool Bind(const PlaceholderAdScreenView& parts);

    bool Showing() const { return showing; }
    bool RewardEarned() const { return earned; }
    float SecondsLeft() const { return secondsLeft; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Present();
    void Close();
    void ShowCountdown();

    PlaceholderAdScreenView view;
    bool bound = false;
    Platform::Subscription presented;
    Platform::Subscription closeClicked;
    float rewardSeconds = 0.0f;
    float secondsLeft = 0.0f;
    int shownSecond = -1;  // the whole second last written, so the label changes once a second
    bool showing = false;
    bool earned = false;
};
