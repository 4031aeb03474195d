/*
 * Projects a scene point to the screen and turns it into an anchored position within the parent.
 * It runs in LateUpdate, after the frame's ordinary updates, so movement made in them is already
 * included.
 */
#include "minigames/home/coffee/world_label.h"

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace Velmora::CoffeeMinigame {

void WorldLabel::LateUpdate() {
    Follow();
}

void WorldLabel::Follow() {
    auto* rect = dynamic_cast<Platform::RectTransform*>(&transform());
    const Platform::Camera* camera = Platform::Camera::Main();
    const Platform::GameObject* point = target.Get();
    if (rect == nullptr || camera == nullptr || point == nullptr) return;
    const Platform::Vector3 screen = camera->WorldToScreenPoint(point->transform().Position() + worldOffset);
    const bool inFront = screen.z > 0.0f;
    // Hiding by scale leaves the object active, so LateUpdate keeps running and can show it again.
    const Platform::Vector3 scale = inFront ? Platform::Vector3::One() : Platform::Vector3::Zero();
    if (rect->LocalScale() != scale) rect->SetLocalScale(scale);
    if (!inFront) return;
    // Through the parent's own matrix, so the label lands on the point even when the canvas sits under
    // a moved or scaled object.
    auto* parent = dynamic_cast<Platform::RectTransform*>(transform().Parent());
    if (parent == nullptr) return;
    const Platform::Vector3 local =
        parent->InverseTransformPoint(Platform::Vector3(screen.x, screen.y, 0.0f));
    const Platform::Rect area = parent->GetRect();
    // Local coordinates count from the parent's pivot, the anchor from its bottom-left corner.
    // With XMin at -400, a local x of 100 becomes 500.
    const Platform::Vector2 position(local.x - area.XMin(), local.y - area.YMin());
    if (rect->AnchoredPosition() != position) rect->SetAnchoredPosition(position);
}

}  // namespace Velmora::CoffeeMinigame
