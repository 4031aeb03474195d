#pragma once
// A praise bubble ("Nice!") that pops in with a random message on a random hue, stays a moment and
// shrinks away. Minigames drive it from their success events (a painted layer, a good breath) by
// calling HandlePopup.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "util/easing.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

struct TextPopupView {
    Platform::Ref<Platform::Text> popupText;
    // The bubble behind the text; it is what scales.
    Platform::Ref<Platform::Image> textContainer;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("popupText", popupText);
        c.Part("textContainer", textContainer);
    }
};

class TextPopup : public Platform::Component {
public:
    bool Bind(const TextPopupView& parts);
    const TextPopupView& View() const { return view; }

    std::vector<std::string> messages;
    // Seconds to grow, and again to shrink.
    float scaleSpeed = 0.25f;
    // Seconds the bubble stays at full size.
    float messageLifetime = 0.5f;
    EasingType scalingEaseFunction = EasingType::ELASTIC;

    void HandlePopup();
    bool Showing() const { return stage != Stage::Hidden; }

    // The grow curve at k; an unknown curve is reported and grows elastically.
    static float Grow(EasingType type, float k);

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class Stage { Hidden, Grow, Hold, Shrink };
    void SetBubbleScale(float s);

    TextPopupView view;
    bool bound = false;
    Stage stage = Stage::Hidden;
    float timer = 0.0f;
};

}  // namespace Velmora
