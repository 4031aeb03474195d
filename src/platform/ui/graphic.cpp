/*
 * Keeps a UI element's mesh current while rebuilding as little as possible. The setters raise
 * version counters and register the graphic with ChangedGraphics; UpdateMesh compares the counters
 * with those of the last build and then keeps, moves, recolours or rebuilds the mesh. built_ holds
 * the vertices as populated and mesh_ the ones after any move, with placement_ recording where the
 * build was made. Enabling, disabling and destroying a graphic also notify its canvas or the whole
 * hierarchy.
 */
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
    // Cleared only if it still points here, since the rectangle may have another graphic recorded
    // by now.
    if (rect != nullptr && rect->drawnGraphic_ == this) rect->drawnGraphic_ = nullptr;
    // Normally OnDisable has told the walk already; a graphic freed any other way must not stay in it.
    Canvas::MarkHierarchyChanged();
}

void Graphic::SetVerticesDirty() {
    // Both counters go up, because new vertices need new colours too. The shape counter is the one
    // that forces a full build.
    ++contentVersion_;
    ++shapeVersion_;
    ChangedGraphics::Add(*this);
}

void Graphic::SetColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    // The shape counter is left alone, so UpdateMesh can try recolouring the existing vertices
    // first.
    ++contentVersion_;
    ChangedGraphics::Add(*this);
}

RectTransform& Graphic::rectTransform() const { return static_cast<RectTransform&>(transform()); }

Canvas* Graphic::GetCanvas() const {
    // Starts at the graphic's own object and passes over disabled canvases, so the nearest active
    // one wins.
    for (const Transform* t = &transform(); t != nullptr; t = t->Parent()) {
        Canvas* canvas = t->gameObject().GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsActiveAndEnabled()) return canvas;
    }
    return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

Rect Graphic::VertexBounds() const { return rectTransform().GetRect(); }

namespace {
// Screen pixels per local unit along each axis, as rectangle meshes scale their shape data.
Vector2 PixelScale(const RectTransform& rect) {
    const Vector3 lossy = rect.LossyScale();
    // Mirroring does not change the size in pixels: a scale of -2 counts as 2.
    return Vector2(std::fabs(lossy.x), std::fabs(lossy.y));
}
}  // namespace

MeshUpdate Graphic::UpdateMesh(float alpha, float canvasScale) {
    const RectTransform& rect = rectTransform();
    const uint64_t layoutVersion = rect.LayoutVersion();
    // Gaining or losing a texture counts as a change of shape, because the flag is stored in every
    // vertex.
    const bool textured = MainTexture() != nullptr;
    const bool sameShape =
        builtShapeVersion_ == shapeVersion_ && builtScale_ == canvasScale && builtTextured_ == textured;
    const bool sameColor = builtContentVersion_ == contentVersion_ && builtAlpha_ == alpha;
    const bool moved = builtLayoutVersion_ != layoutVersion;
    if (sameShape && sameColor && !moved) return MeshUpdate::Kept;
    const Matrix4x4& world = rect.LocalToWorldMatrix();
    if (sameShape && (!moved || (rect.GetRect() == placement_.rect && BuildHoldsFor(world)))) {
        // The same vertices, at most in new places or colours.
        MeshUpdate update = MeshUpdate::Kept;
        bool kept = true;
        // A move too small to show leaves the mesh as it is, but the new layout version is still
        // recorded below, so the same move is not examined again.
        if (moved && placement_.MovesVisibly(world)) {
            kept = placement_.Carry(built_, world, PixelScale(rect), mesh_);
            update = MeshUpdate::Moved;
        }
        if (kept && !sameColor) {
            // Colours are renewed in built_ and then copied alone, which leaves the moved
            // positions in mesh_ untouched. The copy pairs vertices by index, so both meshes must
            // have the same count.
            kept = Recolor(built_, alpha);
            for (size_t i = 0; kept && i < mesh_.vertices.size(); ++i) {
                mesh_.vertices[i].color = built_.vertices[i].color;
            }
            update = MeshUpdate::Moved;
        }
        // If carrying or recolouring failed, nothing is recorded and the full build below replaces
        // whatever was half done.
        if (kept) {
            builtLayoutVersion_ = layoutVersion;
            builtContentVersion_ = contentVersion_;
            builtAlpha_ = alpha;
            return update;
        }
    }
    built_.Clear();
    PopulateMesh(built_, alpha);
    // Untextured vertices read white whatever texture their batch binds (see ui_vertex.h).
    for (UIVertex& v : built_.vertices) v.textured = textured ? 1.0f : 0.0f;
    // Grown as far as the build grew, so the copy allocates only when the build did.
    mesh_.vertices.reserve(built_.vertices.capacity());
    mesh_.indices.reserve(built_.indices.capacity());
    mesh_ = built_;
    builtTextured_ = textured;
    builtContentVersion_ = contentVersion_;
    builtShapeVersion_ = shapeVersion_;
    builtLayoutVersion_ = layoutVersion;
    builtAlpha_ = alpha;
    builtScale_ = canvasScale;
    // Later calls compare against this rectangle and matrix to decide whether the build can be
    // carried along.
    placement_.Built(world, rect.GetRect(), VertexBounds(), PixelScale(rect));
    return MeshUpdate::Built;
}

void Graphic::OnEnable() {
    if (dynamic_cast<RectTransform*>(&transform()) == nullptr) {
        Log::Error("Graphic on '" + gameObject().Name() + "' needs a RectTransform; it draws nothing.");
    }
    if (Canvas* canvas = GetCanvas()) {
        // Without an active canvas above there is nothing to mark, so the other branch flags the
        // hierarchy as a whole.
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
