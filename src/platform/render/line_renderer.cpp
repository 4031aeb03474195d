/*
 * Turns a list of points into a camera-facing triangle strip held as indexed triangles. One pass
 * measures the whole length, a second places a pair of vertices at each point, and a last one
 * joins neighbouring pairs. Enabled lines sit in a shared registry, and the slot kept from adding
 * is what removes them again.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/render/render_registry.h"

namespace Platform {

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[static_cast<size_t>(index)] : Vector3::Zero();
}

void LineRenderer::AppendGeometry(Vector3 cameraPosition, Vector3 cameraForward, bool orthographic,
                                  std::vector<DynamicVertex>& vertices,
                                  std::vector<uint32_t>& indices) const {
    const int count = PositionCount();
    if (count < 2) return;
    const int points = loop ? count + 1 : count;  // a loop repeats the first point at the end
    const Matrix4x4& toWorld = transform().LocalToWorldMatrix();
    const auto world = [&](int i) {
        // The modulo wraps the indices a loop asks for: with 3 points, index 3 is point 0 again.
        const Vector3 p = positions[static_cast<size_t>(i % count)];
        return useWorldSpace ? p : toWorld.MultiplyPoint3x4(p);
    };

    float total = 0.0f;
    for (int i = 1; i < points; ++i) total += Vector3::Distance(world(i - 1), world(i));

    // The buffers may already hold other geometry, so indices count from here.
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    float travelled = 0.0f;
    for (int i = 0; i < points; ++i) {
        const Vector3 p = world(i);
        if (i > 0) travelled += Vector3::Distance(world(i - 1), p);
        // The tangent at a joint averages its two segments, so the ribbon bends without gaps.
        Vector3 tangent;
        if (loop) {
            // Adding count - 1 steps back one point without going negative: for 3 points, i = 0
            // looks at points 1 and 2.
            tangent = world(i + 1) - world(i + count - 1);
        } else {
            // The ends have one neighbour only, so clamping makes their tangent that single
            // segment.
            tangent = world(std::min(i + 1, count - 1)) - world(std::max(i - 1, 0));
        }
        tangent = tangent.Normalized();
        const Vector3 view = orthographic ? cameraForward : (p - cameraPosition);
        Vector3 side = Vector3::Cross(tangent, view).Normalized();
        // A line pointing straight along the view has no sideways direction, so up is tried, then
        // a fixed axis when that is parallel too.
        if (side.SqrMagnitude() == 0.0f) side = Vector3::Cross(tangent, Vector3::Up()).Normalized();
        if (side.SqrMagnitude() == 0.0f) side = Vector3::Right();

        // If all points coincide the length is 0, and t stays 0 instead of dividing by it.
        const float t = total > 0.0f ? travelled / total : 0.0f;
        const float halfWidth = 0.5f * LerpUnclamped(startWidth, endWidth, t);
        const Color32 color = ToColor32(Color::Lerp(startColor, endColor, t));
        vertices.push_back({p - side * halfWidth, color, {t, 0.0f}});
        vertices.push_back({p + side * halfWidth, color, {t, 1.0f}});
    }
    for (int i = 0; i + 1 < points; ++i) {
        // Point i owns vertices 2i and 2i + 1, so the first segment gives triangles 0, 1, 3 and 3,
        // 2, 0.
        const uint32_t a = first + static_cast<uint32_t>(2 * i);
        indices.insert(indices.end(), {a, a + 1, a + 3, a + 3, a + 2, a});
    }
}

void LineRenderer::OnEnable() {
    RenderRegistry::LineRenderers().Add(this, registrySlot_);
}
void LineRenderer::OnDisable() {
    RenderRegistry::LineRenderers().Remove(registrySlot_);
}

}  // namespace Platform
