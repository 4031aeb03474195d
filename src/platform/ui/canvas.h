#pragma once
// The root of an interface tree. Screen-space canvases draw over the 3D scene in sorting order
// (lowest first), each element in hierarchy order (children over their parents, later siblings over
// earlier ones). A canvas's object must have a RectTransform; the canvas keeps it covering the screen
// at the scale its CanvasScaler asks for.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

class CanvasScaler;

class Canvas : public Component {
public:
    ~Canvas() override;

    int sortingOrder = 0;
    // Scale from canvas pixels to screen pixels (set by the scaler; 1 without one).
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float scale);

    RectTransform& rectTransform() const;

    // Active canvases in drawing order (sorting order, then creation order). Nested canvases are
    // drawn as part of their root canvas.
    static void GetActiveCanvases(std::vector<Canvas*>& out);
    // False for a canvas nested under another enabled canvas.
    bool IsRootCanvas() const;

    // Takes the scale from the CanvasScaler (when there is one) and, for a root canvas, lays its
    // rectangle over the screen again when the screen, the scale or the rectangle changed since the
    // last time. The interface system calls it every refresh; cheap when nothing changed.
    void FitToScreen();

    // Marks the canvas for a redraw list rebuild (graphics added, removed or reordered).
    void SetDirty() {
        ++structureVersion_;
        MarkHierarchyChanged();
    }
    uint64_t StructureVersion() const { return structureVersion_; }

    // Bumped by every change to the shape of any interface tree: elements enabled, disabled,
    // re-parented or reordered, masks, groups and layouts switched on or off. The interface system
    // walks its trees again only when it moved on.
    static uint64_t HierarchyVersion();
    static void MarkHierarchyChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasScaler;
    void CoverScreen();
    void Unlist();

    static constexpr size_t UNLISTED = SIZE_MAX;
    size_t registryIndex_ = UNLISTED;  // where the enabled canvases hold it, so leaving needs no search
    float scaleFactor_ = 1.0f;
    uint64_t structureVersion_ = 1;
    // Found as the canvas is enabled, or told by the scaler as it is: fitting asks every refresh.
    Ref<CanvasScaler> scaler_;
    // What the rectangle was last fitted to; the layout version catches anyone else moving it.
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    float fittedScale_ = 0.0f;
    uint64_t fittedLayoutVersion_ = 0;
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

protected:
    void OnEnable() override;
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

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The canvas groups above one object, found once per change of the interface tree (a group switched
// on or off, an element re-parented), for controls that ask every frame. The groups' own settings
// are read live, as CanvasGroup::EffectiveInteractable reads them.
class CanvasGroupChain {
public:
    bool EffectiveInteractable(const GameObject& object);

private:
    struct Entry {
        Ref<CanvasGroup> group;
        bool lastOfLevel = false;  // the groups of one object end here
    };
    uint64_t listedVersion_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace Platform
