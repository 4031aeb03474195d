#include "platform/ui/mesh_placement.h"

#include <cmath>

namespace Platform {
namespace {
// Relative slack for telling a similarity apart from rounding.
constexpr float SIMILAR = 1e-5f;
}  // namespace

void MeshPlacement::Built(const Matrix4x4& world, const Rect& graphicRect, const Rect& vertexBounds,
                          Vector2 scale) {
    built = world;
    drawn = world;
    rect = graphicRect;
    bounds = vertexBounds;
    pixelScale = scale;
    drawnScale = 1.0f;
}

bool MeshPlacement::MovesVisibly(const Matrix4x4& world) const {
    // Vertices sit at world × (x, y, 0), so how far they move is linear in the matrix's change and
    // greatest at a corner of their bounds. Screen-space vertices draw their x and y only.
    const float dxx = world.m[0] - drawn.m[0], dxy = world.m[4] - drawn.m[4];
    const float dyx = world.m[1] - drawn.m[1], dyy = world.m[5] - drawn.m[5];
    const float dx = world.m[12] - drawn.m[12], dy = world.m[13] - drawn.m[13];
    const float xs[2] = {bounds.XMin(), bounds.XMax()};
    const float ys[2] = {bounds.YMin(), bounds.YMax()};
    for (const float x : xs) {
        for (const float y : ys) {
            // Written so that NaN counts as a visible move.
            if (!(std::fabs(dxx * x + dxy * y + dx) < VISIBLE_MOVE_PIXELS)) return true;
            if (!(std::fabs(dyx * x + dyy * y + dy) < VISIBLE_MOVE_PIXELS)) return true;
        }
    }
    return false;
}

bool MeshPlacement::Carry(const UIMeshBuilder& builtMesh, const Matrix4x4& world, Vector2 scaleNow,
                          UIMeshBuilder& drawnMesh) {
    // The screen-plane move from the build to now: a = world2D × built2D⁻¹, t = world's - a × built's.
    const float b00 = built.m[0], b01 = built.m[4], b10 = built.m[1], b11 = built.m[5];
    const float det = b00 * b11 - b01 * b10;
    if (!(std::fabs(det) > SIMILAR * (b00 * b00 + b01 * b01 + b10 * b10 + b11 * b11))) return false;
    const float i00 = b11 / det, i01 = -b01 / det, i10 = -b10 / det, i11 = b00 / det;
    const float w00 = world.m[0], w01 = world.m[4], w10 = world.m[1], w11 = world.m[5];
    const float a00 = w00 * i00 + w01 * i10, a01 = w00 * i01 + w01 * i11;
    const float a10 = w10 * i00 + w11 * i10, a11 = w10 * i01 + w11 * i11;
    const float tx = world.m[12] - (a00 * built.m[12] + a01 * built.m[13]);
    const float ty = world.m[13] - (a10 * built.m[12] + a11 * built.m[13]);
    // A turn and one scale, without a mirror: the shape data (in screen pixels, relative to the
    // shape's own axes) then only scales.
    const float scale = std::sqrt(std::fabs(a00 * a11 - a01 * a10));
    const float slack = SIMILAR * (scale + 1.0f);
    if (!(std::fabs(a00 - a11) <= slack && std::fabs(a01 + a10) <= slack)) return false;
    if (!(std::fabs(scaleNow.x - pixelScale.x * scale) <= slack * scaleNow.x &&
          std::fabs(scaleNow.y - pixelScale.y * scale) <= slack * scaleNow.y)) {
        return false;
    }
    // Depth follows the local x and y through the same row, which must then be as it was.
    if (world.m[2] != built.m[2] || world.m[6] != built.m[6]) return false;
    const float dz = world.m[14] - built.m[14];
    if (drawnMesh.vertices.size() != builtMesh.vertices.size()) return false;
    for (size_t i = 0; i < builtMesh.vertices.size(); ++i) {
        UIVertex v = builtMesh.vertices[i];
        const Vector3 p = v.position;
        v.position = Vector3(a00 * p.x + a01 * p.y + tx, a10 * p.x + a11 * p.y + ty, p.z + dz);
        v.rect = v.rect * scale;
        v.corner = v.corner * scale;
        drawnMesh.vertices[i] = v;
    }
    drawn = world;
    drawnScale = scale;
    return true;
}

}  // namespace Platform
