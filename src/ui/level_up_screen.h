#pragma once
// The full-screen celebration of every promotion, whatever caused it. The result screen below the
// interface waits for its dismissal, whose notice is declared with the hand-off (LevelUpHandOff) and
// raised here as the screen starts to shrink.
#include <cstdint>
#include <string>

#include "minigames/framework/level_up_hand_off.h"
#include "platform/events/event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Velmora {

using LevelupScreenEvent = Platform::StaticEvent<>;

// The screen's parts, built by content/level_up_screen_view.h.
struct LevelupScreenView {
    // Switched on for the celebration and off again when it is gone (the screen's own layer).
    Platform::Ref<Platform::GameObject> canvas;
    Platform::Ref<Platform::RectTransform> starRect;
    Platform::Ref<Platform::RectTransform> panel;
    Platform::Ref<Platform::RectTransform> container;
    Platform::Ref<Platform::RectTransform> pinwheel;
    Platform::Ref<Platform::Image> bg;
    Platform::Ref<Platform::Image> starImage;
    Platform::Ref<Platform::Image> headerImage;
    Platform::Ref<Platform::Text> currentLevelText;
    Platform::Ref<Platform::Text> detailsText;
    Platform::Ref<Platform::Text> jobTitleText;
    Platform::Ref<Platform::Text> jobTitleText2;
    Platform::Ref<Platform::Button> continueButton;
    Platform::Ref<Platform::GameObject> promotionTextObject;
    Platform::Ref<Platform::GameObject> promotionTextObject2;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("canvas", canvas);
        c.Part("starRect", starRect);
        c.Part("panel", panel);
        c.Part("container", container);
        c.Part("pinwheel", pinwheel);
        c.Part("bg", bg);
        c.Part("starImage", starImage);
        c.Part("headerImage", headerImage);
        c.Part("currentLevelText", currentLevelText);
        c.Part("detailsText", detailsText);
        c.Part("jobTitleText", jobTitleText);
        c.Part("jobTitleText2", jobTitleText2);
        c.Part("continueButton", continueButton);
        c.Part("promotionTextObject", promotionTextObject);
        c.Part("promotionTextObject2", promotionTextObject2);
    }
};

class LevelupScreen : public Platform::Component, public LevelUpHandOff {
public:
    // The details line of an idle-mode promotion, and of a chores-mode level-up.
    std::string promotionDetails = "Your revenue earned you a new job!";
    std::string levelupDetails = "You reached a new level!";
    // The backdrop's authored colour, recorded at start.
    Platform::Color bgColor{0.0f, 0.0f, 0.0f, 0.7f};

    bool Bind(const LevelupScreenView& parts);
    const LevelupScreenView& View() const { return view; }

    void HandleLevelUp(int32_t value, int32_t total);
    void HandleContinue();
    // The screen is up (from the level-up until it has shrunk away).
    bool Showing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Platform::Routine ShowAnimation();
    Platform::Routine HideAnimation();

    LevelupScreenView view;
    bool bound = false;
    std::string levelText;
    Platform::Subscription levelUp;
    Platform::Subscription continueClicked;
};

}  // namespace Velmora
