#pragma once
// A value between a minimum and a maximum, picked by dragging the handle or tapping the track. The
// fill and the handle show the value through their anchors: the fill spans from the start of its
// parent to the value, the handle sits at the value within its parent (the track). Pressing the
// handle keeps it under the finger where it was grabbed instead of jumping to its centre.
#include "platform/events/event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction);
    float MinValue() const { return minValue_; }
    void SetMinValue(float minValue);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float maxValue);
    // Values are rounded to whole numbers.
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool wholeNumbers);

    float Value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); onValueChanged runs when it changed.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 of the range, from the start of the direction.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // The area taps and drags map onto: the handle's parent, else the fill's parent, else the slider.
    RectTransform* TrackRect() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Constrain(float value) const;
    void FollowPointer(Vector2 screenPoint);
    void UpdateVisuals();
    int Axis() const;
    bool Reversed() const;

    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Vector2 grabOffset_;  // track space: where on the handle the finger took hold
};

}  // namespace Platform
