#pragma once
// The money counter at the top of the screen: the player's money in short form, with a bounce that
// flashes white on income and red on spending.
#include <cstdint>
#include <string>

#include "platform/events/event.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

// The counter's parts, built by content/money_counter_view.h. The text and the pill are siblings, so
// the bounce scales each once.
struct PlayerMoneyUIElementView {
    Platform::Ref<Platform::Text> moneyText;
    Platform::Ref<Platform::Image> bg;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("moneyText", moneyText);
        c.Part("bg", bg);
    }
};

class PlayerMoneyUIElement : public Platform::Component {
public:
    static constexpr float BOUNCE_SECONDS = 0.5f;
    static constexpr Platform::Color INCOME_FLASH{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Platform::Color SPENDING_FLASH{1.0f, 0.0f, 0.0f, 1.0f};

    // Before the element wakes (it records the parts' resting look); false, with an error per
    // missing part, unless every part is present.
    bool Bind(const PlayerMoneyUIElementView& parts);
    const PlayerMoneyUIElementView& View() const { return view; }

    // The resting look, recorded when enabled.
    Platform::Vector3 textScaleOrigin = Platform::Vector3::One();
    Platform::Vector3 bgScaleOrigin = Platform::Vector3::One();
    Platform::Color textColorOrigin = Platform::Color::White();
    Platform::Color bgColorOrigin = Platform::Color::White();

    void HandleMoneyEarned(int32_t value, int32_t total);
    void HandleMoneySpent(int32_t value, int32_t total);
    bool Bouncing() const { return bouncing; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void RefreshText();
    void PlayBounce(bool red);
    void StepBounce();
    void RestoreLook();

    PlayerMoneyUIElementView view;
    bool bound = false;
    // The bounce is a state stepped each frame rather than a routine per bounce, which would
    // allocate its frame at every income.
    bool bouncing = false;
    bool bounceRed = false;
    float bounceTimer = 0.0f;
    int64_t bounceStartFrame = -1;
    std::string shownText;  // keeps its capacity, so a new amount builds no string
    Platform::Subscription moneyEarned;
    Platform::Subscription manualMoneyEarned;
    Platform::Subscription moneySpent;
};

}  // namespace Velmora
