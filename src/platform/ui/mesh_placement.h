#pragma once
// Where a graphic's vertices were last put on screen, to tell what a later move of the whole graphic
// needs: nothing while no vertex would move by VISIBLE_MOVE_PIXELS; the vertices of the last build
// carried along when the move is a similarity (a shift, a turn, one scale for both axes) that scales
// the shape data with it, as a pulse or a rising label makes; a new build otherwise.
#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/ui/ui_vertex.h"

namespace Platform {

struct MeshPlacement {
    // The smallest distance, in screen pixels, a vertex must move for the move to be drawn.
    static constexpr float VISIBLE_MOVE_PIXELS = 1.0f / 16.0f;

    Matrix4x4 built;    // the world matrix of the last build
    Matrix4x4 drawn;    // the one the vertices drawn now were placed for
    Rect rect;          // the graphic's rectangle at the build
    Rect bounds;        // every vertex's place in it
    Vector2 pixelScale; // screen pixels per local unit along each axis at the build
    float drawnScale = 1.0f;  // how much larger on screen the drawn vertices are than the built ones

    // Records a new build.
    void Built(const Matrix4x4& world, const Rect& graphicRect, const Rect& vertexBounds, Vector2 scale);
    // Whether moving from where the vertices are drawn to `world` moves any of them visibly.
    bool MovesVisibly(const Matrix4x4& world) const;
    // Writes the built vertices, moved to `world`, over `drawnMesh` (laid out as `builtMesh`), and
    // notes them as drawn there. False, changing nothing, when the move is not one they can follow.
    bool Carry(const UIMeshBuilder& builtMesh, const Matrix4x4& world, Vector2 scaleNow,
               UIMeshBuilder& drawnMesh);
};

}  // namespace Platform
