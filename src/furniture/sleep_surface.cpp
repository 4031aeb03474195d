/*
 * Searches the active objects under the home and furniture roots for bed-top markers and returns
 * the greatest world height, or the fallback when none is found.
 */
#include "furniture/sleep_surface.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace Velmora {

namespace {

void HighestShown(const Platform::Transform& at, bool& found, float& height) {
    for (int i = 0; i < at.ChildCount(); ++i) {
        const Platform::Transform& child = *at.GetChild(i);
        // Skipping a hidden child also skips everything below it, so the marker of a replaced bed
        // does not count.
        if (!child.gameObject().ActiveSelf()) continue;
        if (child.gameObject().Name() == SLEEP_SURFACE) {
            // The first marker overwrites the fallback, even a higher one.
            height = found ? std::max(height, child.Position().y) : child.Position().y;
            found = true;
        }
        HighestShown(child, found, height);
    }
}

}  // namespace

float SleepSurfaceHeight(float fallback) {
    bool found = false;
    float height = fallback;
    for (const char* path : {HOME_ROOT, FURNITURE_ROOT}) {
        const Platform::GameObject* root = Platform::GameObject::FindByPath(path);
        if (root != nullptr && root->ActiveInHierarchy()) HighestShown(root->transform(), found, height);
    }
    return found ? height : fallback;
}

}  // namespace Velmora
