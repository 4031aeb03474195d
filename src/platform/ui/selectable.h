#pragma once
// Base of the controls a player presses (buttons, toggles, sliders). It follows the pointer over it
// and pressing it, and shows that by tinting its target graphic: normal, highlighted (a mouse over
// it), pressed, or disabled when it is not interactable, by its own flag or an enclosing canvas group.
//
// The tint multiplies the graphic's own colour, so game code may still colour the graphic: a colour
// set from outside becomes the new untinted colour.
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

    Color For(SelectionState state) const;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    // Tinted by state; a graphic on the same object when none is given.
    Ref<Graphic> targetGraphic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // The control's own flag, the canvas groups above it, and being active and enabled.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Canvas groups change without telling their controls, so the state is looked at every frame.
    void LateUpdate() override;
    // Shows the current state on the target graphic (cheap when nothing changed).
    void RefreshTint();

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    Ref<Graphic> tintedGraphic_;
    mutable CanvasGroupChain groups_;
    Color baseColor_;
    Color writtenColor_;
};

}  // namespace Platform
