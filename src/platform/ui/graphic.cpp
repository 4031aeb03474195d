#include "platform/ui/graphic.h"

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/changed_graphics.h"

namespace Platform {

Graphic::~Graphic() {
    ChangedGraphics::Forget(*this);
    RectTransform* rect = RectTransform::From(&transform());
    if (rect != nullptr && rect->drawnGraphic_ == this) rect->drawnGraphic_ = nullptr;
    // Normally OnDisable has told the walk already; a graphic freed any other way must not stay in it.
    Canvas::MarkHierarchyChanged();
}

void Graphic::SetVerticesDirty() {
    ++contentVersion_;
    ChangedGraphics::Add(*this);
}

void Graphic::SetColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

RectTransform& Graphic::rectTransform() const { return static_cast<RectTransform&>(transform()); }

Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->Parent()) {
        Canvas* canvas = t->gameObject().GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsActiveAndEnabled()) return canvas;
    }
    return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

bool Graphic::UpdateMesh(float alpha, float canvasScale) {
    const uint64_t layoutVersion = rectTransform().LayoutVersion();
    const bool textured = MainTexture() != nullptr;
    if (builtContentVersion_ == contentVersion_ && builtLayoutVersion_ == layoutVersion &&
        builtAlpha_ == alpha && builtScale_ == canvasScale && builtTextured_ == textured) {
        return false;
    }
    mesh_.Clear();
    PopulateMesh(mesh_, alpha);
    // Untextured vertices read white whatever texture their batch binds (see ui_vertex.h).
    for (UIVertex& v : mesh_.vertices) v.textured = textured ? 1.0f : 0.0f;
    builtTextured_ = textured;
    builtContentVersion_ = contentVersion_;
    builtLayoutVersion_ = layoutVersion;
    builtAlpha_ = alpha;
    builtScale_ = canvasScale;
    return true;
}

void Graphic::OnEnable() {
    if (dynamic_cast<RectTransform*>(&transform()) == nullptr) {
        Log::Error("Graphic on '" + gameObject().Name() + "' needs a RectTransform; it draws nothing.");
    }
    if (Canvas* canvas = GetCanvas()) {
        canvas->SetDirty();
    } else {
        Canvas::MarkHierarchyChanged();
    }
}

void Graphic::OnDisable() {
    if (Canvas* canvas = GetCanvas()) {
        canvas->SetDirty();
    } else {
        Canvas::MarkHierarchyChanged();
    }
}

}  // namespace Platform
