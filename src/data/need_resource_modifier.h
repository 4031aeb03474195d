#pragma once
// A change of one need: per second for work tasks, a fraction of the need's maximum for minigames.
// The need is referred to, not copied, so "same need" means the same loaded definition.
#include "data/need_resource_data.h"

namespace Velmora {

struct NeedResourceModifier {
    const NeedResourceData* need = nullptr;
    float changeRate = 0.0f;
};

}  // namespace Velmora
