/*
 * Pins an interface element to a scene point by converting that point each time from world to
 * screen, and from screen to an offset inside the element's parent. LateUpdate runs Follow, which
 * reads the target, the main camera and the parent afresh, so nothing is cached between frames.
 * WorldLabelPill builds a ready element of shadow, face and caption and attaches the follower to
 * it.
 */
#include "kit/world_label.h"

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Velmora::Kit {

void WorldLabel::LateUpdate() {
    Follow();
}

// If the rectangle, the main camera or the target is absent, it returns before changing anything,
// so the label keeps its last place and scale.
void WorldLabel::Follow() {
    auto* rect = dynamic_cast<Platform::RectTransform*>(&transform());
    const Platform::Camera* camera = Platform::Camera::Main();
    const Platform::GameObject* point = target.Get();
    if (rect == nullptr || camera == nullptr || point == nullptr) return;
    const Platform::Vector3 screen = camera->WorldToScreenPoint(point->transform().Position() + worldOffset);
    const bool inFront = screen.z > 0.0f;
    // Hiding is done by zero scale, not by deactivating the object, so the label can come back by
    // itself when the point is in front again.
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
    // The offset is measured from the parent's minimum corner, so it is right only for an element
    // anchored at (0, 0). With a minimum of (-540, -960), a local point (0, 0) gives (540, 960).
    const Platform::Vector2 position(local.x - area.XMin(), local.y - area.YMin());
    if (rect->AnchoredPosition() != position) rect->SetAnchoredPosition(position);
}

Platform::GameObject& WorldLabelPill(const char* name, Platform::Transform& canvas, const std::string& text,
                                     Platform::Vector2 size, float fontSize, Platform::GameObject& target,
                                     Platform::Vector3 offset) {
    using namespace Platform;
    GameObject& pill = UIObject(name, canvas);
    // Anchored at (0, 0), as Follow's arithmetic expects, and parked outside the corner until
    // Follow first places it.
    Rect(pill).Place({0, 0}, size, {-1000, -1000});
    Image& shadow = UIObject("Shadow", pill.transform()).AddComponent<Image>();
    Rect(shadow.gameObject()).Stretch(-6, -10, -6, 2);
    shadow.SetColor(Palette::SHADOW);
    shadow.SetCornerRadius(size.y * 0.5f);
    shadow.SetSoftness(14);
    shadow.raycastTarget = false;
    Image& face = UIObject("Face", pill.transform()).AddComponent<Image>();
    Rect(face.gameObject()).Stretch();
    face.SetColor(Palette::PANEL);
    face.SetCornerRadius(size.y * 0.5f);
    face.raycastTarget = false;
    GameObject& caption = UIObject("Text", pill.transform());
    Rect(caption).Stretch(12, 0, 12, 0);
    Text& label = caption.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(Palette::TEXT_DARK);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.raycastTarget = false;
    WorldLabel& follow = pill.AddComponent<WorldLabel>();
    follow.target = target;
    follow.worldOffset = offset;
    return pill;
}

}  // namespace Velmora::Kit
