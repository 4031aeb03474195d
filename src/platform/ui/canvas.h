#pragma once
// The root of an interface tree. Screen-space canvases draw over the 3D scene in sorting order
// (lowest first), each element in hierarchy order (children over their parents, later siblings over
// earlier ones). A canvas's object must have a RectTransform; the canvas keeps it covering the screen
// at the scale its CanvasScaler asks for.
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // Scale from canvas pixels to screen pixels (set by the scaler; 1 without one).
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float scale);

    RectTransform& rectTransform() const;

    // Active canvases in drawing order (sorting order, then creation order). Nested canvases are
    // drawn as part of their root canvas.
    static void GetActiveCanvases(std::vector<Canvas*>& out);

    // Marks the canvas for a redraw list rebuild (graphics added, removed or reordered).
    void SetDirty() { ++structureVersion_; }
    uint64_t StructureVersion() const { return structureVersion_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
    uint64_t structureVersion_ = 1;
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scales a canvas so layouts authored for the reference resolution fit any screen: with
// ScaleWithScreenSize the scale blends (logarithmically) between matching the width (0) and matching
// the height (1) of the reference.
class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    float ComputeScale(int screenWidth, int screenHeight) const;
};

// Fades and locks a subtree: alpha multiplies into every graphic below it, interactable switches its
// controls, blocksRaycasts lets pointer events pass through it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of this object's groups (walking up to a group that ignores its parents).
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace Platform
