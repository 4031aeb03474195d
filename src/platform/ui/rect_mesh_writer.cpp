/*
 * Turns fractions of a local rectangle into finished vertices. The constructor works out once what
 * the whole shape shares; At then applies the same fraction to the shape and to the UV rectangle,
 * so the two stay matched whatever their sizes.
 */
#include "platform/ui/rect_mesh_writer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

RectMeshWriter::RectMeshWriter(const RectTransform& rect, const Rect& shape, const Rect& uv, Color32 color,
                               float cornerRadius, float softness)
    : toWorld_(rect.LocalToWorldMatrix()), shape_(shape), uv_(uv), color_(color) {
    const Vector3 lossy = rect.LossyScale();
    pixelScale_ = Vector2(std::fabs(lossy.x), std::fabs(lossy.y));
    shaped_ = cornerRadius > 0.0f || softness > 0.0f;
    if (!shaped_) return;
    halfPixels_ = Vector2(std::fabs(shape.width) * 0.5f * pixelScale_.x,
                          std::fabs(shape.height) * 0.5f * pixelScale_.y);
    // Corners stay round under a stretched scale: the radius follows the smaller of the two.
    const float unit = std::min(pixelScale_.x, pixelScale_.y);
    // A radius stops at half the shorter side: on 100 by 40 pixels, a radius of 30 becomes 20.
    const float largest = std::min(halfPixels_.x, halfPixels_.y);
    corner_ = Vector2(std::min(cornerRadius * unit, largest), softness * unit);
}

UIVertex RectMeshWriter::At(Vector2 fraction) const {
    const Vector2 local(shape_.x + shape_.width * fraction.x, shape_.y + shape_.height * fraction.y);
    UIVertex v;
    v.position = toWorld_.MultiplyPoint3x4(Vector3(local, 0.0f));
    v.color = color_;
    v.uv = Vector2(uv_.x + uv_.width * fraction.x, uv_.y + uv_.height * fraction.y);
    if (shaped_) {
        // Measured from the centre, so fractions 0 and 1 fall at minus and plus halfPixels_ when
        // the sides are positive.
        const Vector2 centre = shape_.Center();
        v.rect = Vector4((local.x - centre.x) * pixelScale_.x, (local.y - centre.y) * pixelScale_.y,
                         halfPixels_.x, halfPixels_.y);
        v.corner = corner_;
    }
    return v;
}

// Goes round from bottom-left through top-left and top-right to bottom-right.
void RectMeshWriter::AddQuad(UIMeshBuilder& mesh, const Rect& f) const {
    mesh.AddQuad(At(Vector2(f.x, f.y)), At(Vector2(f.x, f.y + f.height)),
                 At(Vector2(f.x + f.width, f.y + f.height)), At(Vector2(f.x + f.width, f.y)));
}

}  // namespace Platform
