#pragma once
// Analytic reach of a two-joint chain (upper arm, forearm, hand): the law of cosines gives the bend in
// the plane of the chain and its bend hint, then the upper and lower joints turn so the end meets the
// goal. A goal out of reach straightens the chain and points it at the goal. Degenerate input (a goal
// at the root, a hint on the chain's line, joints on top of each other) never produces NaN.
#include "platform/math/vector.h"

namespace Platform {

class Transform;

// Turns upper and lower (their local rotations) so end reaches goal (world), bending towards hint
// (a world point the middle joint should lean to), blended with their present pose by weight in
// [0, 1] (rotations by slerp). Returns false when nothing was done (weight 0 or a broken chain:
// lower must lie below upper and end below lower).
bool SolveTwoBoneReach(Transform& upper, Transform& lower, Transform& end, Vector3 goal, Vector3 hint,
                       float weight);

}  // namespace Platform
