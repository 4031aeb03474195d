#include "platform/ui/graphic.h"

#include <cmath>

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

Rect Graphic::VertexBounds() const { return rectTransform().GetRect(); }

bool Graphic::MovesVisibly(const Matrix4x4& world) const {
    // Vertices sit at world × (x, y, 0), so how far they move is linear in the matrix's change and
    // greatest at a corner of their bounds. Screen-space vertices draw their x and y only.
    const float dxx = world.m[0] - builtWorld_.m[0], dxy = world.m[4] - builtWorld_.m[4];
    const float dyx = world.m[1] - builtWorld_.m[1], dyy = world.m[5] - builtWorld_.m[5];
    const float dx = world.m[12] - builtWorld_.m[12], dy = world.m[13] - builtWorld_.m[13];
    const float xs[2] = {builtBounds_.XMin(), builtBounds_.XMax()};
    const float ys[2] = {builtBounds_.YMin(), builtBounds_.YMax()};
    for (const float x : xs) {
        for (const float y : ys) {
            // Written so that NaN counts as a visible move.
            if (!(std::fabs(dxx * x + dxy * y + dx) < VISIBLE_MOVE_PIXELS)) return true;
            if (!(std::fabs(dyx * x + dyy * y + dy) < VISIBLE_MOVE_PIXELS)) return true;
        }
    }
    return false;
}

bool Graphic::UpdateMesh(float alpha, float canvasScale) {
    const RectTransform& rect = rectTransform();
    const uint64_t layoutVersion = rect.LayoutVersion();
    const bool textured = MainTexture() != nullptr;
    const bool sameLook = builtContentVersion_ == contentVersion_ && builtAlpha_ == alpha &&
                          builtScale_ == canvasScale && builtTextured_ == textured;
    if (sameLook && builtLayoutVersion_ == layoutVersion) return false;
    const Matrix4x4& world = rect.LocalToWorldMatrix();
    if (sameLook && rect.GetRect() == builtRect_ && !MovesVisibly(world) && BuildHoldsFor(world)) {
        builtLayoutVersion_ = layoutVersion;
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
    builtWorld_ = world;
    builtRect_ = rect.GetRect();
    builtBounds_ = VertexBounds();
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
