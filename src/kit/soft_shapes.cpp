/*
 * Generates rounded boxes and turned solids, both written through a MeshWriter. RoundedBoxMesh
 * lays a grid over each of the six faces and bends it near the edges; LatheMesh sweeps a profile
 * round the y axis as quads and can close the ends with discs. Normals are computed from the shape
 * itself, and each triangle is given an outward direction, so corner order does not matter here.
 */
#include "kit/soft_shapes.h"

#include <algorithm>
#include <cmath>

#include "kit/props.h"
#include "platform/math/math_util.h"

namespace Velmora::Kit {

using namespace Platform;

namespace {

// The grid lines of one axis of a face: across the rounded band at each end and the flat middle.
std::vector<float> FaceLines(float half, float radius, int steps) {
    // With half 1, radius 0.25 and 2 steps the lines are -1, -0.875, -0.75, 0.75, 0.875 and 1; the
    // wide gap is the flat middle.
    std::vector<float> lines;
    const float inner = half - radius;
    for (int i = 0; i <= steps; ++i) lines.push_back(-half + radius * static_cast<float>(i) / static_cast<float>(steps));
    if (inner > 0.0f) {
        for (int i = 0; i <= steps; ++i) lines.push_back(inner + radius * static_cast<float>(i) / static_cast<float>(steps));
    } else {
        // With no flat middle the two bands meet at 0, a line the first loop has already added, so
        // this one starts at 1. Half 0.5, radius 0.5 and 2 steps give -0.5, -0.25, 0, 0.25, 0.5.
        for (int i = 1; i <= steps; ++i) lines.push_back(radius * static_cast<float>(i) / static_cast<float>(steps) - half + radius);
    }
    return lines;
}

}  // namespace

std::shared_ptr<Mesh> RoundedBoxMesh(Vector3 size, float radius, int bandSteps) {
    const Vector3 half = size * 0.5f;
    // The low bound keeps grid points away from the inner box, since a zero radius would leave no
    // direction to normalise. std::clamp needs its low bound no greater than its high one, so each
    // side has to be at least 0.002.
    radius = std::clamp(radius, 0.001f, std::min({half.x, half.y, half.z}));
    // FaceLines divides by this, so it cannot be zero.
    const int steps = std::max(1, bandSteps);
    const Vector3 inner = half - Vector3(radius, radius, radius);
    MeshWriter w;
    // Each face is a grid on the box's own face; every grid point is pulled onto the rounded surface by
    // moving it out from the nearest point of the inner box, so neighbouring faces meet exactly.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const std::vector<float> us = FaceLines(half[u], radius, steps);
        const std::vector<float> vs = FaceLines(half[v], radius, steps);
        for (int sign = -1; sign <= 1; sign += 2) {
            Vector3 outward;
            outward[axis] = static_cast<float>(sign);
            std::vector<uint32_t> index(us.size() * vs.size());
            for (size_t i = 0; i < us.size(); ++i) {
                for (size_t j = 0; j < vs.size(); ++j) {
                    Vector3 p;
                    p[axis] = half[axis] * static_cast<float>(sign);
                    p[u] = us[i];
                    p[v] = vs[j];
                    // With half 1 and radius 0.25 the inner box reaches 0.75. The grid point
                    // (1,1,0) has core (0.75,0.75,0) and normal (0.707,0.707,0), so it lands near
                    // (0.927,0.927,0); the face's centre (1,0,0) stays where it is.
                    const Vector3 core(std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                                       std::clamp(p.z, -inner.z, inner.z));
                    const Vector3 normal = (p - core).Normalized();
                    // Taken from the flat grid, before bending, so each face runs from 0 to 1 in
                    // both directions.
                    const Vector2 uv{(us[i] + half[u]) / size[u], (vs[j] + half[v]) / size[v]};
                    index[i * vs.size() + j] = w.Vertex(core + normal * radius, normal, uv);
                }
            }
            for (size_t i = 0; i + 1 < us.size(); ++i) {
                for (size_t j = 0; j + 1 < vs.size(); ++j) {
                    const uint32_t a = index[i * vs.size() + j];
                    const uint32_t b = index[(i + 1) * vs.size() + j];
                    const uint32_t c = index[(i + 1) * vs.size() + j + 1];
                    const uint32_t d = index[i * vs.size() + j + 1];
                    // A flat middle of almost no width gives a cell without area, which is left
                    // out.
                    if (us[i + 1] - us[i] < 1e-5f || vs[j + 1] - vs[j] < 1e-5f) continue;
                    w.Triangle(a, b, c, outward);
                    w.Triangle(a, c, d, outward);
                }
            }
        }
    }
    return w.Finish("RoundedBox");
}

std::shared_ptr<Mesh> LatheMesh(const std::vector<Vector2>& profile, int segments, bool smooth, bool caps) {
    MeshWriter w;
    const size_t n = profile.size();
    // One point has no segment, and n - 1 is a divisor below, so a short profile yields an empty
    // mesh.
    if (n < 2) return w.Finish("Lathe");
    // The outward normal of each profile segment, in the (radius, height) plane.
    std::vector<Vector2> segmentNormals;
    for (size_t i = 0; i + 1 < n; ++i) {
        // Turns the segment's direction a quarter turn: straight up, (0,1), becomes (1,0), away
        // from the axis. A profile listed top to bottom would point inward, and two equal
        // neighbouring points have no direction.
        const Vector2 t = profile[i + 1] - profile[i];
        segmentNormals.push_back(Vector2(t.y, -t.x).Normalized());
    }
    const auto around = [&](float angle, Vector2 p) {
        return Vector3(std::cos(angle) * p.x, p.y, std::sin(angle) * p.x);
    };
    const auto turn = [&](float angle, Vector2 n2) {
        return Vector3(std::cos(angle) * n2.x, n2.y, std::sin(angle) * n2.x).Normalized();
    };
    for (size_t s = 0; s + 1 < n; ++s) {
        Vector2 n0 = segmentNormals[s], n1 = segmentNormals[s];
        if (smooth) {
            // Averaging with the neighbour gives both segments the same normal at their shared
            // point: (1,0) and (0,1) meet at about (0.707,0.707). The profile's two ends have no
            // neighbour and keep their own.
            if (s > 0) n0 = (segmentNormals[s - 1] + segmentNormals[s]).Normalized();
            if (s + 2 < n) n1 = (segmentNormals[s] + segmentNormals[s + 1]).Normalized();
        }
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 = 2.0f * PI * static_cast<float>(i + 1) / static_cast<float>(segments);
            const float u0 = static_cast<float>(i) / static_cast<float>(segments);
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
            const float v0 = static_cast<float>(s) / static_cast<float>(n - 1);
            const float v1 = static_cast<float>(s + 1) / static_cast<float>(n - 1);
            // Each quad has four vertices of its own. That allows creases between segments, and
            // lets the last quad end at u = 1 where the first begins at u = 0.
            const uint32_t b0 = w.Vertex(around(a0, profile[s]), turn(a0, n0), {u0, v0});
            const uint32_t b1 = w.Vertex(around(a1, profile[s]), turn(a1, n0), {u1, v0});
            const uint32_t t0 = w.Vertex(around(a0, profile[s + 1]), turn(a0, n1), {u0, v1});
            const uint32_t t1 = w.Vertex(around(a1, profile[s + 1]), turn(a1, n1), {u1, v1});
            const float mid = (a0 + a1) * 0.5f;
            // Uses the segment's own normal at the middle angle, not the smoothed ones, because
            // winding depends on where the flat quad faces.
            const Vector3 out = turn(mid, segmentNormals[s]);
            // A segment that is a single point at one end is a cone's tip: one triangle there.
            if (profile[s].x > 1e-5f) w.Triangle(b0, b1, t1, out);
            if (profile[s + 1].x > 1e-5f) w.Triangle(b0, t1, t0, out);
        }
    }
    if (caps) {
        const auto cap = [&](Vector2 p, Vector3 facing) {
            if (p.x <= 1e-5f) return;
            // The disc has its own vertices with one shared normal, so the rim stays sharp against
            // the smooth side.
            const uint32_t centre = w.Vertex({0, p.y, 0}, facing, {0.5f, 0.5f});
            for (int i = 0; i < segments; ++i) {
                const float a0 = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
                const float a1 = 2.0f * PI * static_cast<float>(i + 1) / static_cast<float>(segments);
                const uint32_t e0 = w.Vertex(around(a0, p), facing, {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
                const uint32_t e1 = w.Vertex(around(a1, p), facing, {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
                w.Triangle(centre, e0, e1, facing);
            }
        };
        cap(profile.front(), Vector3::Down());
        cap(profile.back(), Vector3::Up());
    }
    return w.Finish("Lathe");
}

}  // namespace Velmora::Kit
