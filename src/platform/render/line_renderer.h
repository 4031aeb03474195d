#pragma once
// A polyline drawn as a ribbon that always faces the camera (aiming guides, a cord, a drawn path).
// Width and colour blend from the start to the end along the line's length.
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/graphics_device.h"
#include "platform/render/render_registry.h"
#include "platform/scene/component.h"

namespace Platform {

class Texture;

class LineRenderer : public Component {
public:
    // Points in world space, or in the object's space when useWorldSpace is false.
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::shared_ptr<Texture> texture;  // along the line (u) and across it (v); white when null

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

    // Appends the ribbon as seen from a camera: two vertices a point, two triangles a segment. The
    // ribbon turns about the line towards the camera's position (or, for orthographic cameras, its
    // forward axis). Appends nothing for fewer than two points.
    void AppendGeometry(Vector3 cameraPosition, Vector3 cameraForward, bool orthographic,
                        std::vector<DynamicVertex>& vertices, std::vector<uint32_t>& indices) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderRegistry::Slot registrySlot_;
};

}  // namespace Platform
