#include "platform/animation/two_bone_reach.h"

#include <algorithm>
#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/scene/transform.h"

namespace Platform {

namespace {

constexpr float EPSILON = 1e-5f;

// Some direction at right angles to dir (unit), for when nothing else says which way to bend.
Vector3 AnyPerpendicular(Vector3 dir) {
    Vector3 p = Vector3::ProjectOnPlane(Vector3::Back(), dir);  // elbows bend backwards unless told
    if (p.SqrMagnitude() < 1e-6f) p = Vector3::ProjectOnPlane(Vector3::Down(), dir);
    return p.Normalized();
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool SolveTwoBoneReach(Transform& upper, Transform& lower, Transform& end, Vector3 goal, Vector3 hint,
                       float weight) {
    if (!(weight > 0)) return false;
    weight = std::min(weight, 1.0f);
    if (!lower.IsChildOf(upper) || !end.IsChildOf(lower) || &lower == &upper || &end == &lower) return false;
    if (!Finite(goal)) return false;

    const Vector3 a = upper.Position();
    const Vector3 b = lower.Position();
    const Vector3 c = end.Position();
    const float upperLength = Vector3::Distance(a, b);
    const float lowerLength = Vector3::Distance(b, c);
    if (upperLength < EPSILON || lowerLength < EPSILON) return false;

    // Which way the chain points: at the goal, or (a goal on the shoulder) the way it points now.
    Vector3 toGoal = goal - a;
    float distance = toGoal.Magnitude();
    Vector3 dir;
    if (distance > EPSILON) dir = toGoal / distance;
    else if (Vector3::Distance(a, c) > EPSILON) dir = (c - a).Normalized();
    else dir = (b - a).Normalized();

    // Out of reach: straight. Too close to fold that far: as folded as the lengths allow.
    const float reach = upperLength + lowerLength;
    const float shortest = std::fabs(upperLength - lowerLength);
    const bool straight = distance >= reach;
    distance = std::clamp(distance, shortest + EPSILON, reach);

    // The elbow's side: the hint, else the animated elbow, else any side.
    Vector3 side = Finite(hint) ? Vector3::ProjectOnPlane(hint - a, dir) : Vector3::Zero();
    if (side.SqrMagnitude() < 1e-8f) side = Vector3::ProjectOnPlane(b - a, dir);
    side = side.SqrMagnitude() < 1e-8f ? AnyPerpendicular(dir) : side.Normalized();

    // Law of cosines: the angle at the shoulder between the chain's line and the upper bone.
    float cosine = 1, sine = 0;
    if (!straight) {
        cosine = (upperLength * upperLength + distance * distance - lowerLength * lowerLength) /
                 (2 * upperLength * distance);
        cosine = std::clamp(cosine, -1.0f, 1.0f);
        sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    }
    const Vector3 elbow = a + dir * (upperLength * cosine) + side * (upperLength * sine);
    const Vector3 wrist = a + dir * distance;

    const Quaternion upperBefore = upper.LocalRotation();
    const Quaternion lowerBefore = lower.LocalRotation();

    upper.SetRotation(Quaternion::FromToRotation(b - a, elbow - a) * upper.Rotation());
    const Vector3 movedElbow = lower.Position();
    const Vector3 movedEnd = end.Position();
    lower.SetRotation(Quaternion::FromToRotation(movedEnd - movedElbow, wrist - movedElbow) * lower.Rotation());

    if (weight < 1) {
        upper.SetLocalRotation(Quaternion::Slerp(upperBefore, upper.LocalRotation(), weight));
        lower.SetLocalRotation(Quaternion::Slerp(lowerBefore, lower.LocalRotation(), weight));
    }
    return true;
}

}  // namespace Platform
