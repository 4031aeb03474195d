#pragma once
// One floating "+$" label: pops in over the work area, rises faster as it ages, fades after two
// seconds and goes back to its pool after four. Tap income rises twice as fast from a fixed spot, red
// while a need is low, so a tired player sees why a tap paid little.
#include <cstdint>
#include <string>

#include "platform/events/event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Platform

namespace Velmora {

// The label's parts, built by content/money_earn_view.h.
struct MoneyEarnElementView {
    // The burst ring that flashes as the label appears.
    Platform::Ref<Platform::Transform> circle;
    // The pill with the icon and the amount.
    Platform::Ref<Platform::Transform> moneyEarnElement;
    Platform::Ref<Platform::Image> bg;
    Platform::Ref<Platform::Image> moneyIcon;
    Platform::Ref<Platform::Text> text;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("circle", circle);
        c.Part("moneyEarnElement", moneyEarnElement);
        c.Part("bg", bg);
        c.Part("moneyIcon", moneyIcon);
        c.Part("text", text);
        c.Part("canvasGroup", canvasGroup);
    }
};

class MoneyEarnElement : public Platform::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "MoneyEarnElement";
    static constexpr float FADE_AFTER_SECONDS = 2.0f;
    static constexpr float LIFETIME_SECONDS = 4.0f;
    static constexpr Platform::Color LOW_NEED_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

    bool Bind(const MoneyEarnElementView& parts);
    const MoneyEarnElementView& View() const { return view; }

    // The tap income's colour.
    Platform::Color manualColor = Platform::Color::White();
    // The pill's authored colour, recorded on first use.
    Platform::Color defaultColor = Platform::Color::White();
    float timer = 0.0f;
    float speedMultiplier = 1.0f;

    // Starts the label for an income.
    void Init(int32_t money, bool manual);
    // Back to the pool at once.
    void Hide();
    // Rising over the desk; a label out of use waits in the pool, unseen.
    bool InUse() const { return inUse; }

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    enum class Pop { Grow, Shrink, Settle, Done };
    void StepPop(float delta);
    void ListenForMinigames();

    MoneyEarnElementView view;
    bool bound = false;
    bool firstUse = true;
    bool listening = false;
    // A pooled label stays active and is hidden by its group instead: enabling a label's texts
    // subscribes them to the font atlas, which would allocate at every income. Only this component
    // is switched off while out of use (once it has started), so idle frames pass it by.
    bool inUse = false;
    bool started = false;
    Platform::RectTransform* rect = nullptr;
    Pop pop = Pop::Done;
    float popTimer = 0.0f;
    // Reused for every amount, so a label built at start never allocates its text again.
    std::string shownText;
    Platform::Subscription minigameInit;
    Platform::Subscription furnitureOpened;
};

}  // namespace Velmora
