#pragma once
// Writes the vertices of graphics shaped like a rectangle (images, raw images): points given as
// fractions of a local rectangle become world positions, texture coordinates inside a UV rectangle
// and, for rounded or soft graphics, the shader's rounded-rectangle data in screen pixels.
#include <cmath>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_vertex.h"

namespace Platform {

class RectMeshWriter {
public:
    // `shape` is in the rectangle transform's local space; radius and softness in canvas pixels.
    RectMeshWriter(const RectTransform& rect, const Rect& shape, const Rect& uv, Color32 color,
                   float cornerRadius = 0.0f, float softness = 0.0f);

    // The vertex at a point given as fractions of the shape (0..1 inside it; beyond grows it).
    UIVertex At(Vector2 fraction) const;
    // A quad over part of the shape, in fractions of it (x, y, width, height).
    void AddQuad(UIMeshBuilder& mesh, const Rect& fractions) const;
    // The shape's width and height in screen pixels.
    Vector2 ShapePixels() const {
        return Vector2(std::fabs(shape_.width) * pixelScale_.x, std::fabs(shape_.height) * pixelScale_.y);
    }

private:
    Matrix4x4 toWorld_;
    Rect shape_;
    Rect uv_;
    Color32 color_;
    Vector2 pixelScale_;  // screen pixels per local unit, along each axis
    Vector2 halfPixels_;
    Vector2 corner_;
    bool shaped_ = false;
};

}  // namespace Platform
