/*
 * Pulses the object's scale while its image is enabled, computing it from the game time, so no
 * phase is stored.
 */
#include "util/badge_bounce.h"

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "util/easing.h"

namespace Velmora {

float BadgeBounce::PulseAt(double seconds) {
    // Wave values from 0 to 1 give scales from 0.8 to 1.2.
    return 0.8f + 0.4f * Easing::SineWave01(seconds, 4.0);
}

void BadgeBounce::Start() { img = GetComponent<Platform::Image>(); }

void BadgeBounce::Update() {
    if (img == nullptr || !img->Enabled()) return;
    const float s = PulseAt(Platform::Time::GameTime());
    transform().SetLocalScale(Platform::Vector3(s, s, s));
}

}  // namespace Velmora
