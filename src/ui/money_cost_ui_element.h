#pragma once
// A price label: the money icon and the price in short form, on a light chip that turns red while the
// player cannot afford it.
#include <cstdint>
#include <string>

#include "platform/events/event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

// The label's parts, built by content/task_list_view.h.
struct MoneyCostUIElementView {
    Platform::Ref<Platform::Image> imageBG;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    Platform::Ref<Platform::Text> costText;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("imageBG", imageBG);
        c.Part("canvasGroup", canvasGroup);
        c.Part("costText", costText);
    }
};

class MoneyCostUIElement : public Platform::Component {
public:
    // False, with an error per missing part, unless every part is present.
    bool Bind(const MoneyCostUIElementView& parts);
    const MoneyCostUIElementView& View() const { return view; }

    Platform::Color cannotAffordColor{0.88f, 0.24f, 0.22f, 1.0f};
    // The affordable look, recorded from the parts on first use.
    Platform::Color defaultTextColor = Platform::Color::White();
    Platform::Color defaultWhiteColor = Platform::Color::White();
    bool textColorCached = false;
    int32_t cost = 0;

    void Init(int32_t cost);
    // Every income and spending may change whether the price is within reach.
    void UpdateVisuals();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    MoneyCostUIElementView view;
    bool bound = false;
    std::string shownText;
    Platform::Subscription moneyEarned;
    Platform::Subscription moneySpent;
};

}  // namespace Velmora
