/*
 * Keeps the list of enabled canvases and fits root canvases to the screen. Enabling a canvas lists
 * and fits it, and GetActiveCanvases filters and sorts that list for drawing. FitToScreen picks
 * the scale and CoverScreen writes the rectangle, unless nothing it was last fitted to has
 * changed. A shared counter records changes to the shape of the interface trees, so that results
 * of a walk can be kept until it moves.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/app/screen.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace Platform {
namespace {
// Enabled canvases, in no particular order; GetActiveCanvases sorts.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

uint64_t& HierarchyCounter() {
    // Starts at 1 so that a reader whose remembered version is 0, such as a new CanvasGroupChain,
    // finds itself out of date on first use.
    static uint64_t version = 1;
    return version;
}

}  // namespace

void Canvas::Unlist() {
    // OnDisable and the destructor both come here, so a second call must do nothing.
    if (registryIndex_ == UNLISTED) return;
    auto& canvases = Registry();
    // No order to keep: the last one fills the gap.
    Canvas* last = canvases.back();
    // Taking B out of A, B, C, D leaves A, D, C. When this canvas is itself the last, the lines
    // still work because its own index is set to UNLISTED at the end.
    canvases[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    canvases.pop_back();
    registryIndex_ = UNLISTED;
}

Canvas::~Canvas() { Unlist(); }

uint64_t Canvas::HierarchyVersion() { return HierarchyCounter(); }
void Canvas::MarkHierarchyChanged() { ++HierarchyCounter(); }

// The cast is unchecked: it holds only for an object that passes the test in OnEnable.
RectTransform& Canvas::rectTransform() const { return static_cast<RectTransform&>(transform()); }

void Canvas::OnEnable() {
    if (dynamic_cast<RectTransform*>(&transform()) == nullptr) {
        Log::Error("Canvas on '" + gameObject().Name() + "' needs a RectTransform; it draws nothing.");
        return;
    }
    if (registryIndex_ == UNLISTED) {
        registryIndex_ = Registry().size();
        Registry().push_back(this);
    }
    // Looked up before the fit below, which reads the scale through it.
    scaler_ = GetComponent<CanvasScaler>();
    SetDirty();
    FitToScreen();
}

void Canvas::OnDisable() {
    Unlist();
    SetDirty();
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent so that the canvas does not find itself. A disabled canvas above does
    // not count, so this one acts as a root meanwhile.
    for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent()) {
        const Canvas* above = t->gameObject().GetComponent<Canvas>();
        if (above != nullptr && above->IsActiveAndEnabled()) return false;
    }
    return true;
}

void Canvas::GetActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : Registry()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
    }
    // Instance ids grow with creation, so they break sorting-order ties in creation order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->InstanceId() < b->InstanceId();
    });
}

void Canvas::SetScaleFactor(float scale) {
    // Written as a negation so that NaN is turned away too.
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;  // a zero scale would hide everything for good
    scaleFactor_ = scale;
    CoverScreen();
}

void Canvas::FitToScreen() {
    // With the scaler missing or disabled, the scale last set stays in force.
    if (const CanvasScaler* scaler = scaler_.Get(); scaler != nullptr && scaler->IsActiveAndEnabled()) {
        const float scale = scaler->ComputeScale(Screen::Width(), Screen::Height());
        if (scale > 0.0f && std::isfinite(scale)) scaleFactor_ = scale;
    }
    CoverScreen();
}

void Canvas::CoverScreen() {
    auto* rect = RectTransform::From(&transform());
    if (rect == nullptr || !IsRootCanvas()) return;
    const int width = Screen::Width();
    const int height = Screen::Height();
    if (width == fittedWidth_ && height == fittedHeight_ && scaleFactor_ == fittedScale_ &&
        rect->LayoutVersion() == fittedLayoutVersion_) {
        return;
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Canvas pixels times the scale are screen pixels, so the canvas is the screen divided by it.
    const Vector3 scale(scaleFactor_, scaleFactor_, scaleFactor_);
    if (rect->LocalScale() != scale) rect->SetLocalScale(scale);
    // On a 1080 x 1920 screen at scale 0.5 the canvas is 2160 x 3840 of its own pixels, centred at
    // (540, 960).
    rect->Place(Vector2(0, 0), Vector2(w / scaleFactor_, h / scaleFactor_), Vector2(w * 0.5f, h * 0.5f),
                Vector2(0.5f, 0.5f));
    fittedWidth_ = width;
    fittedHeight_ = height;
    fittedScale_ = scaleFactor_;
    // Read after Place, so the fit's own changes are not taken for someone else's on the next
    // call.
    fittedLayoutVersion_ = rect->LayoutVersion();
}

}  // namespace Platform
