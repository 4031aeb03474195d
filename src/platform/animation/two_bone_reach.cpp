#include "platform/animation/two_bone_reach.h"

#include "platform/scene/transform.h"

namespace Platform {

bool SolveTwoBoneReach(Transform&, Transform&, Transform&, Vector3, Vector3, float) { return false; }

}  // namespace Platform
