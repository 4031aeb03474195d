/*
 * Sets the object's scale each time it is enabled, replacing whatever scale was set before.
 */
#include "util/debug_canvas_manager.h"

#include "platform/app/application.h"
#include "platform/scene/transform.h"

void DebugCanvasManager::OnEnable() {
    const float scale = Platform::Application::IsDevelopmentBuild() ? 1.0f : 0.0f;
    transform().SetLocalScale(Platform::Vector3(scale, scale, scale));
}
