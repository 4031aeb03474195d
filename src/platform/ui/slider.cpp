/*
 * Maps pointer positions to a value and the value back to anchors. Presses and drags meet in
 * FollowPointer, which measures the point along the track in the track's own space and hands a
 * 0..1 position to SetNormalizedValue; that ends in Set, where the value is constrained, stored,
 * shown and announced. Changes to the range or the rounding run through Set too, while OnEnable
 * constrains silently.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
RectTransform* ParentRectTransform(const RectTransform* rect) {
    return rect ? dynamic_cast<RectTransform*>(rect->Parent()) : nullptr;
}

Vector2 ToLocal(const RectTransform& rect, Vector2 screenPoint) {
    return ToVector2(rect.InverseTransformPoint(Vector3(screenPoint, 0.0f)));
}

void SetAnchorsIfChanged(RectTransform& rect, Vector2 min, Vector2 max) {
    if (rect.AnchorMin() != min || rect.AnchorMax() != max) rect.SetAnchors(min, max);
}
}  // namespace

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float minValue) {
    minValue_ = minValue;
    Set(value_, true);
    // Set returns early when the value survives the new range, yet its place on the track shifts:
    // 5 in 0..10 sits at 0.5, in 2..10 at 0.375.
    UpdateVisuals();
}

void Slider::SetMaxValue(float maxValue) {
    maxValue_ = maxValue;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Constrain(float value) const {
    // Sorted first, so a range entered backwards, such as 10 down to 0, still clamps to 0..10.
    const float low = std::min(minValue_, maxValue_), high = std::max(minValue_, maxValue_);
    value = Clamp(value, low, high);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    value = Constrain(value);
    // Comparing after the constraint keeps a drag beyond the end of the track from notifying again
    // and again: at 10 of 10, a request for 42 stops here.
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    return Approximately(minValue_, maxValue_) ? 0.0f : InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(LerpUnclamped(minValue_, maxValue_, Clamp01(normalized)));
}

int Slider::Axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

RectTransform* Slider::TrackRect() const {
    if (RectTransform* track = ParentRectTransform(handleRect.Get())) return track;
    if (RectTransform* track = ParentRectTransform(fillRect.Get())) return track;
    return dynamic_cast<RectTransform*>(&transform());
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    // A tap on the bare track must not inherit the offset of an earlier grab.
    grabOffset_ = Vector2::Zero();
    RectTransform* track = TrackRect();
    RectTransform* handle = handleRect.Get();
    if (track != nullptr && handle != nullptr && handle->ContainsScreenPoint(eventData.position)) {
        // A finger 10 track units right of the handle's centre gives an offset of 10, which
        // FollowPointer subtracts, so the press itself asks for the value already shown.
        const Vector3 handleCenter = handle->TransformPoint(Vector3(handle->GetRect().Center(), 0.0f));
        grabOffset_ =
            ToLocal(*track, eventData.position) - ToVector2(track->InverseTransformPoint(handleCenter));
    }
    FollowPointer(eventData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The handle follows the finger from the first pixel, not after the drag threshold.
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) FollowPointer(eventData.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::FollowPointer(Vector2 screenPoint) {
    RectTransform* track = TrackRect();
    if (track == nullptr) return;
    const Rect area = track->GetRect();
    const int axis = Axis();
    const float length = area.Size()[axis];
    if (length <= 0.0f) return;
    const float along = ToLocal(*track, screenPoint)[axis] - grabOffset_[axis];
    const float t = Clamp01((along - area.Min()[axis]) / length);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = NormalizedValue();
    // Anchors count from the left and the bottom, so reversed directions flip: right to left at
    // 0.75 gives 0.25, and the fill spans 0.25 to 1.
    const float at = Reversed() ? 1.0f - t : t;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        if (Reversed()) {
            min[axis] = at;
        } else {
            max[axis] = at;
        }
        SetAnchorsIfChanged(*fill, min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        // Both anchors meet on the sliding axis, so a new value moves the handle without
        // stretching it; across that axis they stay at 0 and 1.
        min[axis] = max[axis] = at;
        SetAnchorsIfChanged(*handle, min, max);
    }
}

}  // namespace Platform
