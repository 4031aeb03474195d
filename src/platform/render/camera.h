#pragma once
// The camera the scene is drawn through: perspective (vertical field of view in degrees) or
// orthographic, looking along its transform's forward (+z). Screen points are pixels with the origin
// at the bottom-left; viewport points are 0..1 over the camera's pixel rectangle; a screen point's z
// is the distance along the view direction.
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/physics/ray.h"
#include "platform/render/render_registry.h"
#include "platform/scene/component.h"

namespace Platform {

class RenderTexture;

enum class CameraClear : uint8_t { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    // The first enabled camera marked main (or, with none marked, the first enabled camera).
    static Camera* Main();
    bool isMain = true;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.12f, 0.12f, 0.16f, 1.0f};
    Rect rect{0, 0, 1, 1};  // normalised viewport on the screen or target
    int depth = 0;          // lower draws first
    RenderTexture* targetTexture = nullptr;

    int PixelWidth() const;
    int PixelHeight() const;
    Rect PixelRect() const;
    float Aspect() const;

    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderRegistry::Slot registrySlot_;
};

}  // namespace Platform
