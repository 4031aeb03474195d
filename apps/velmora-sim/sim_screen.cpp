/*
 * Finds interface elements by path and turns objects into the screen points the bot touches.
 */
#include "sim_screen.h"

#include "content/idle_screen.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace VelmoraSim {

std::string Overlay(const char* path) { return std::string(Velmora::Content::OVERLAY_CANVAS) + "/" + path; }

bool Shown(const std::string& path) {
    Platform::GameObject* found = Platform::GameObject::FindByPath(path);
    // An element that exists but sits under an inactive parent counts as not shown.
    return found != nullptr && found->ActiveInHierarchy();
}

Platform::Vector2 OnScreen(Platform::GameObject& object) {
    // Interface rectangles need no camera; other objects are projected through the main one.
    if (auto* rect = dynamic_cast<Platform::RectTransform*>(&object.transform())) return rect->WorldRect().Center();
    const Platform::Vector3 p = Platform::Camera::Main()->WorldToScreenPoint(object.transform().Position());
    return {p.x, p.y};
}

}  // namespace VelmoraSim
