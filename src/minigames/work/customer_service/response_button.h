#pragma once
// One answer button on the laptop: it shows the answer of its id, jumps and flashes under the finger,
// selects on release over it, and fades out when the other answer is chosen. Every button goes
// unclickable at the first selection, so one call takes one answer.
#include "platform/events/static_event.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"

namespace Velmora::CustomerServiceMinigame {

// One answer button's parts, built by the template.
struct ResponseButtonView {
    // The answer's words.
    Platform::Ref<Platform::Text> bodyText;
    // The button's face, which fades out when the other answer is chosen.
    Platform::Ref<Platform::Image> sourceImage;
    // Laid over the face, white while pressed.
    Platform::Ref<Platform::Image> flashImage;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("bodyText", bodyText);
        c.Part("sourceImage", sourceImage);
        c.Part("flashImage", flashImage);
    }
};

class ResponseButton : public Platform::Component,
                       public Platform::IPointerDownHandler,
                       public Platform::IPointerUpHandler,
                       public Platform::IPointerExitHandler {
public:
    static Platform::StaticEvent<int> OnResponseSelected;

    // The index of the response this button shows.
    int id = 0;
    Platform::Vector3 targetScale{1.1f, 1.1f, 1.1f};

    Platform::Vector3 originalScale{1, 1, 1};
    bool clickable = false;
    Platform::Color startingColor = Platform::Color::White();
    Platform::Color textColor = Platform::Color::White();
    bool isPressed = false;

    // Takes the parts and the colours they return to; false, with an error per missing part, unless
    // every part is present.
    bool Bind(const ResponseButtonView& parts);
    const ResponseButtonView& View() const { return view; }
    // Takes the rest scale and the colours to return to; on creation, and again when bound.
    void CaptureLook();
    void SetText(const std::string& text);
    void Hide();
    void HandleResponse(int index);

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Platform::Routine FadeOut();

    ResponseButtonView view;
    bool bound = false;
    Platform::Subscription responseSelected;
};

}  // namespace Velmora::CustomerServiceMinigame
