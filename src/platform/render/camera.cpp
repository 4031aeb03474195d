/*
 * Turns world positions into viewport and pixel positions and back, and builds picking rays. The
 * conversions share one chain: PixelRect gives the area in pixels, Aspect its shape and
 * HalfExtents the size of the view, and the point methods scale by these around the camera's
 * position and rotation. No result is cached here, so a change of transform, screen size or target
 * counts from the next call.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/app/screen.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_texture.h"

namespace Platform {
namespace {

// Half the view's width and height at one unit of depth (perspective) or in total (orthographic).
Vector2 HalfExtents(const Camera& camera) {
    const float aspect = camera.Aspect();
    if (camera.orthographic) return {camera.orthographicSize * aspect, camera.orthographicSize};
    // With 60 degrees and an aspect of 0.5625, tan(30 degrees) is 0.577, so the half sizes are
    // 0.325 by 0.577 per unit of depth.
    const float halfHeight = std::tan(camera.fieldOfView * Deg2Rad * 0.5f);
    return {halfHeight * aspect, halfHeight};
}

Matrix4x4 CameraToWorld(const Camera& camera) {
    const Transform& t = camera.transform();
    // The scale is fixed at one so that a scaled object does not stretch the result. ViewMatrix
    // takes position and rotation alone too, and the two must stay inverses of each other.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
}

}  // namespace

Camera* Camera::Main() {
    const auto& cameras = RenderRegistry::Cameras().Items();
    for (Camera* c : cameras) {
        if (c->isMain) return c;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    RenderRegistry::Cameras().Add(this, registrySlot_);
}
void Camera::OnDisable() {
    // The entry is found through the slot that OnEnable passed to Add, so the two calls must stay
    // paired.
    RenderRegistry::Cameras().Remove(registrySlot_);
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(targetTexture ? targetTexture->Width() : Screen::Width());
    const float h = static_cast<float>(targetTexture ? targetTexture->Height() : Screen::Height());
    // The normalised rectangle is clipped to the target, as a viewport off the edge would be.
    const float x0 = Clamp01(rect.XMin()), y0 = Clamp01(rect.YMin());
    const float x1 = Clamp01(rect.XMax()), y1 = Clamp01(rect.YMax());
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::PixelWidth() const {
    // Rounding instead of truncating keeps a width of 539.9999 at 540 pixels.
    return static_cast<int>(std::lround(PixelRect().width));
}
int Camera::PixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    // A viewport clipped to no height has no shape; 1 avoids the division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::View(t.Position(), t.Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const Vector2 half = HalfExtents(*this);
        return Matrix4x4::Orthographic(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = ViewMatrix().MultiplyPoint3x4(world);
    const Vector2 half = HalfExtents(*this);
    // Perspective divides by the depth; a point behind the camera comes out mirrored, as a
    // projection does, with a negative z telling the caller so.
    const float scale = orthographic ? 1.0f : (view.z != 0.0f ? view.z : 1e-20f);
    // In a 90-degree view, view point (0, 3, 3) has half.y = 1 and scale = 3, so y is 0.5 + 0.5 *
    // 3 / 3 = 1, the top edge.
    return {0.5f + 0.5f * view.x / (half.x * scale), 0.5f + 0.5f * view.y / (half.y * scale), view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtents(*this);
    const float scale = orthographic ? 1.0f : viewport.z;
    // Undoes WorldToViewportPoint: 0..1 goes back to -1..1 and is then widened by the depth. In
    // perspective, a z of 0 collapses any viewport point onto the camera's position.
    const Vector3 view((viewport.x * 2.0f - 1.0f) * half.x * scale,
                       (viewport.y * 2.0f - 1.0f) * half.y * scale, viewport.z);
    return CameraToWorld(*this).MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    const float vx = r.width != 0 ? (screen.x - r.x) / r.width : 0.0f;
    const float vy = r.height != 0 ? (screen.y - r.y) / r.height : 0.0f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    // The ray starts on the near plane, so nothing between the eye and the near plane is hit.
    const Vector3 origin = ViewportToWorldPoint(Vector3(viewport, nearClipPlane));
    if (orthographic) return {origin, transform().Forward().Normalized()};
    // The eye and the point on the near plane give the direction, so perspective needs a near
    // plane that is not 0; there the two would coincide.
    return {origin, (origin - transform().Position()).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Rect r = PixelRect();
    const float vx = r.width != 0 ? (screen.x - r.x) / r.width : 0.0f;
    const float vy = r.height != 0 ? (screen.y - r.y) / r.height : 0.0f;
    return ViewportPointToRay({vx, vy});
}

}  // namespace Platform
