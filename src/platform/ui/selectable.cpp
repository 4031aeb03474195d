#include "platform/ui/selectable.h"

#include "platform/ui/canvas.h"

namespace Platform {

Color ColorBlock::For(SelectionState state) const {
    Color c = normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = normalColor;
            break;
        case SelectionState::Highlighted:
            c = highlightedColor;
            break;
        case SelectionState::Pressed:
            c = pressedColor;
            break;
        case SelectionState::Disabled:
            c = disabledColor;
            break;
    }
    return c * colorMultiplier;
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable) pointerDown_ = false;  // a control switched off mid-press must not stay pressed
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && groups_.EffectiveInteractable(gameObject());
}

SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Pressed only while the pointer is still over it: sliding off shows that letting go won't count.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshTint();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    RefreshTint();
}

void Selectable::LateUpdate() {
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr || transition != SelectableTransition::ColorTint) return;
    // A new graphic, or a colour someone else set, is the colour to tint from now on.
    if (tintedGraphic_.Get() != graphic || graphic->GetColor() != writtenColor_) {
        tintedGraphic_ = graphic;
        baseColor_ = graphic->GetColor();
    }
    // A switched-off control gives its graphic back untinted.
    const Color wanted = IsActiveAndEnabled() ? baseColor_ * colors.For(CurrentSelectionState()) : baseColor_;
    if (graphic->GetColor() != wanted) graphic->SetColor(wanted);
    // Read back rather than remembered, so a graphic that adjusts colours cannot make the tint compound.
    writtenColor_ = graphic->GetColor();
}

}  // namespace Platform
