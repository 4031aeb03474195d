#include "util/badge_bounce.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

namespace Velmora {

float BadgeBounce::PulseAt(double seconds) {
    const float wave = static_cast<float>((std::sin(4.0 * seconds) + 1.0) / 2.0);
    return 0.8f + 0.4f * std::clamp(wave, 0.0f, 1.0f);
}

void BadgeBounce::Start() { img = GetComponent<Platform::Image>(); }

void BadgeBounce::Update() {
    if (img == nullptr || !img->Enabled()) return;
    const float s = PulseAt(Platform::Time::GameTime());
    transform().SetLocalScale(Platform::Vector3(s, s, s));
}

}  // namespace Velmora
