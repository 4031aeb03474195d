/*
 * Turns an image's settings into vertices. Setters store a changed value and mark the graphic
 * dirty; PopulateMesh later lays the rectangle from DrawnRect through a RectMeshWriter, as one
 * quad or, for filled images, by AddFilledMesh. A filled build also records the amount it wrote
 * and how far the edge travels. SetFillAmount measures new amounts against that record, and
 * Recolor refuses a mesh whose fill has fallen behind it.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/math/math_util.h"
#include "platform/render/texture.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/rect_mesh_writer.h"

namespace Platform {

template <class T>
void Image::Change(T& field, T value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
}

void Image::SetSprite(std::shared_ptr<Texture> sprite, Rect uvRect) {
    if (sprite == sprite_ && uvRect == spriteUv_) return;
    sprite_ = std::move(sprite);
    spriteUv_ = uvRect;
    SetVerticesDirty();
}

void Image::SetType(ImageType type) { Change(type_, type); }
void Image::SetFillMethod(ImageFillMethod method) { Change(fillMethod_, method); }
void Image::SetFillOrigin(int origin) { Change(fillOrigin_, origin); }
// NaN fails every comparison, so it lands on 0 rather than reaching the geometry.
void Image::SetFillAmount(float amount) {
    const float clamped = amount > 0.0f ? std::fmin(amount, 1.0f) : 0.0f;
    if (clamped == fillAmount_) return;
    // Stored even when the step is held back, so small steps add up against the amount last
    // written instead of being lost.
    fillAmount_ = clamped;
    // With 400 pixels of travel at drawn scale 1, going from a written 0.5 to 0.501 moves the edge
    // 0.4 pixels. Before the first build the travel is infinite, so the product is infinite or
    // NaN; neither is below the limit, and the image is marked dirty.
    const float moved = std::fabs(clamped - writtenFillAmount_) * writtenFillTravel_ * DrawnScale();
    if (type_ == ImageType::Filled && moved < VISIBLE_MOVE_PIXELS) return;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) { Change(fillClockwise_, clockwise); }
void Image::SetPreserveAspect(bool preserve) { Change(preserveAspect_, preserve); }
void Image::SetCornerRadius(float radius) { Change(cornerRadius_, radius > 0.0f ? radius : 0.0f); }
void Image::SetSoftness(float softness) { Change(softness_, softness > 0.0f ? softness : 0.0f); }

Rect Image::DrawnRect() const {
    const Rect rect = rectTransform().GetRect();
    if (!preserveAspect_ || !sprite_ || rect.width <= 0 || rect.height <= 0) return rect;
    const float spriteWidth = static_cast<float>(sprite_->Width()) * std::fabs(spriteUv_.width);
    const float spriteHeight = static_cast<float>(sprite_->Height()) * std::fabs(spriteUv_.height);
    if (spriteWidth <= 0 || spriteHeight <= 0) return rect;
    const float aspect = spriteWidth / spriteHeight;
    Vector2 size = rect.Size();
    // A 200 by 100 rectangle with a square sprite gives 2 > 1, so the width shrinks to 100; a
    // rectangle narrower than the sprite loses height instead.
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    const Vector2 centre = rect.Center();
    return Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
}

Rect Image::VertexBounds() const {
    // A fill stays inside the picture; a simple image grows by its softness on every side.
    const Rect drawn = DrawnRect();
    if (type_ == ImageType::Filled) return drawn;
    // A negative size runs backwards from x, so the outset changes sign to keep growing outward: x
    // 10, width -4 and softness 2 give x 12, width -8.
    const float outX = drawn.width < 0 ? -softness_ : softness_;
    const float outY = drawn.height < 0 ? -softness_ : softness_;
    return Rect(drawn.x - outX, drawn.y - outY, drawn.width + 2.0f * outX, drawn.height + 2.0f * outY);
}

bool Image::Recolor(UIMeshBuilder& mesh, float alpha) const {
    // A fill step kept back as too small to see is drawn with the next change, so that one builds.
    if (type_ == ImageType::Filled && fillAmount_ != writtenFillAmount_) return false;
    // Every vertex takes the one colour.
    Color color = GetColor();
    color.a *= alpha;
    const Color32 written = ToColor32(color);
    for (UIVertex& v : mesh.vertices) v.color = written;
    return true;
}

void Image::PopulateMesh(UIMeshBuilder& mesh, float alpha) const {
    Color color = GetColor();
    color.a *= alpha;
    const Rect drawn = DrawnRect();
    const RectMeshWriter writer(rectTransform(), drawn, sprite_ ? spriteUv_ : Rect(0, 0, 1, 1),
                                ToColor32(color), cornerRadius_, softness_);
    if (type_ == ImageType::Filled) {
        AddFilledMesh(mesh, writer, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_);
        writtenFillAmount_ = fillAmount_;
        writtenFillTravel_ = FillEdgeTravel(writer, fillMethod_);
        return;
    }
    // Room for the blur outside the rectangle, in fractions of it.
    const float growX = drawn.width != 0 ? softness_ / std::fabs(drawn.width) : 0.0f;
    const float growY = drawn.height != 0 ? softness_ / std::fabs(drawn.height) : 0.0f;
    // Width 200 and softness 10 give growX 0.05, so the quad runs from -0.05 to 1.05, the same
    // extent VertexBounds reports.
    writer.AddQuad(mesh, Rect(-growX, -growY, 1.0f + 2.0f * growX, 1.0f + 2.0f * growY));
}

}  // namespace Platform
