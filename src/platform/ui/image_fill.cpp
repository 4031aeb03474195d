#include "platform/ui/image_fill.h"

#include <cmath>
#include <limits>

#include "platform/math/math_util.h"

namespace Platform {
namespace {
// A wedge swept around a pivot (fractions of the image), in degrees counter-clockwise from +x.
struct Sweep {
    Vector2 pivot;
    float start = 0.0f;
    float direction = 1.0f;  // +1 counter-clockwise, -1 clockwise
    float range = 360.0f;
};

Sweep RadialSweep(ImageFillMethod method, int origin, bool clockwise) {
    const int o = ((origin % 4) + 4) % 4;
    Sweep sweep;
    sweep.direction = clockwise ? -1.0f : 1.0f;
    if (method == ImageFillMethod::Radial360) {
        static constexpr float STARTS[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
        sweep.pivot = Vector2(0.5f, 0.5f);
        sweep.start = STARTS[o];
        return sweep;
    }
    // Quarter and half turns sweep symmetrically about the direction pointing into the image.
    float inward = 0.0f;
    if (method == ImageFillMethod::Radial90) {
        static constexpr Vector2 PIVOTS[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float INWARD[4] = {45.0f, 315.0f, 225.0f, 135.0f};
        sweep.pivot = PIVOTS[o];
        inward = INWARD[o];
        sweep.range = 90.0f;
    } else {
        static constexpr Vector2 PIVOTS[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float INWARD[4] = {90.0f, 0.0f, 270.0f, 180.0f};
        sweep.pivot = PIVOTS[o];
        inward = INWARD[o];
        sweep.range = 180.0f;
    }
    sweep.start = inward - sweep.direction * sweep.range * 0.5f;
    return sweep;
}

// Where a ray from a point inside (or on the edge of) the unit square leaves it.
Vector2 EdgePoint(Vector2 from, float degrees) {
    const float radians = degrees * Deg2Rad;
    const Vector2 d(std::cos(radians), std::sin(radians));
    float t = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        // Near-zero components are rounding of an axis-aligned ray: that axis never leaves the square.
        if (d[axis] > 1e-6f) t = std::fmin(t, (1.0f - from[axis]) / d[axis]);
        if (d[axis] < -1e-6f) t = std::fmin(t, -from[axis] / d[axis]);
    }
    const Vector2 p = from + d * t;
    return Vector2(Clamp01(p.x), Clamp01(p.y));
}

void AddRadial(UIMeshBuilder& mesh, const RectMeshWriter& writer, const Sweep& sweep, float amount) {
    // The outline in sweep order: the starting edge point, the corners the wedge passes, the end point.
    Vector2 outline[6];
    int count = 0;
    outline[count++] = EdgePoint(sweep.pivot, sweep.start);
    static constexpr Vector2 CORNERS[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float passedAt[4];
    Vector2 passed[4];
    int passedCount = 0;
    for (const Vector2 corner : CORNERS) {
        const Vector2 d = corner - sweep.pivot;
        if (d.SqrMagnitude() < 1e-8f) continue;  // the pivot itself
        const float angle = std::atan2(d.y, d.x) * Rad2Deg;
        const float at = Repeat((angle - sweep.start) * sweep.direction, 360.0f) / sweep.range;
        if (at <= 1e-4f || at >= amount - 1e-4f) continue;
        int i = passedCount++;
        for (; i > 0 && passedAt[i - 1] > at; --i) {
            passedAt[i] = passedAt[i - 1];
            passed[i] = passed[i - 1];
        }
        passedAt[i] = at;
        passed[i] = corner;
    }
    for (int i = 0; i < passedCount; ++i) outline[count++] = passed[i];
    outline[count++] = EdgePoint(sweep.pivot, sweep.start + sweep.direction * sweep.range * amount);

    const uint32_t centre = mesh.AddVertex(writer.At(sweep.pivot));
    for (int i = 0; i < count; ++i) mesh.AddVertex(writer.At(outline[i]));
    // Same turning sense as quads (clockwise on screen) whichever way the wedge sweeps.
    for (int i = 0; i + 1 < count; ++i) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(i);
        if (sweep.direction < 0) {
            mesh.AddTriangle(centre, a, a + 1);
        } else {
            mesh.AddTriangle(centre, a + 1, a);
        }
    }
}
}  // namespace

float FillEdgeTravel(const RectMeshWriter& writer, ImageFillMethod method) {
    const Vector2 pixels = writer.ShapePixels();
    switch (method) {
        case ImageFillMethod::Horizontal:
            return pixels.x;
        case ImageFillMethod::Vertical:
            return pixels.y;
        case ImageFillMethod::Radial90:
            return 0.5f * PI * pixels.Magnitude();
        case ImageFillMethod::Radial180:
            return PI * pixels.Magnitude();
        case ImageFillMethod::Radial360:
            return 2.0f * PI * pixels.Magnitude();
    }
    return pixels.Magnitude();
}

void AddFilledMesh(UIMeshBuilder& mesh, const RectMeshWriter& writer, ImageFillMethod method, int origin,
                   float amount, bool clockwise) {
    if (!(amount > 0.0f)) return;
    amount = std::fmin(amount, 1.0f);
    switch (method) {
        case ImageFillMethod::Horizontal:
            writer.AddQuad(mesh, origin == FillOrigin::RIGHT ? Rect(1.0f - amount, 0, amount, 1)
                                                             : Rect(0, 0, amount, 1));
            return;
        case ImageFillMethod::Vertical:
            writer.AddQuad(
                mesh, origin == FillOrigin::TOP ? Rect(0, 1.0f - amount, 1, amount) : Rect(0, 0, 1, amount));
            return;
        case ImageFillMethod::Radial90:
        case ImageFillMethod::Radial180:
        case ImageFillMethod::Radial360:
            AddRadial(mesh, writer, RadialSweep(method, origin, clockwise), amount);
            return;
    }
}

}  // namespace Platform
