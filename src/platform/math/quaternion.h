#pragma once
// Rotations as unit quaternions.
//
// Conventions: left-handed, y up, z forward; angles in degrees. Components are (x, y, z, w) with w the
// scalar (real) component. q * v rotates the vector v; q1 * q2 is the rotation that applies q2 first, then
// q1. A positive angle turns clockwise as seen from the tip of the axis looking back at the origin (the
// left-hand rule), so a 90 degree turn about +y takes Forward() to Right(). Euler angles apply z (roll)
// first, then x (pitch), then y (yaw): Euler(x, y, z) == AngleAxis(y, Up()) * AngleAxis(x, Right()) *
// AngleAxis(z, Forward()). A positive pitch tilts Forward() down. The default quaternion is the identity, so
// an unset rotation is no turn.
#include "platform/math/vector.h"

namespace Platform {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // Roll z, then pitch x, then yaw y, all in degrees.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Angles that Euler() turns back into this rotation, each in [0, 360). Pitch comes out in
    // [0, 90] or [270, 360), so (120, 0, 0) reads back as the equal rotation (60, 180, 180). When the
    // pitch is straight up or down, yaw and roll turn about the same axis and the roll reads as 0.
    Vector3 EulerAngles() const;

    // The rotation by angle degrees about axis (need not be unit length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // The inverse of AngleAxis: angle in [0, 360], axis of unit length ((1, 0, 0) for no rotation).
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // The rotation whose Forward() points along forward and whose Up() lies in the plane of forward and
    // up, on up's side. Identity for a zero forward; when up is parallel to forward, the shortest turn
    // from Forward() (so looking straight down keeps the top of the view towards +z).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest rotation taking the direction of from to the direction of to. Opposite directions
    // turn about an axis as close to Up() as possible (a half turn reads as turning round).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees, in [0, 180], of the turn from a to b.
    static float Angle(Quaternion a, Quaternion b);

    // Spherical interpolation along the shorter arc; t clamped to [0, 1] (Unclamped extrapolates).
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation along the shorter arc: cheaper than Slerp, uneven in speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta, arriving exactly.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Unit length; identity for the zero quaternion.
    Quaternion Normalized() const;
    static Quaternion Normalize(Quaternion q) { return q.Normalized(); }
    // The opposite rotation, also for quaternions that are not of unit length; identity for zero.
    static Quaternion Inverse(Quaternion q);

    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    // Rotates v; meaningful for unit quaternions only.
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 u(x, y, z);
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;
};

// True when a and b are the same rotation within eps per component; q and -q are the same rotation.
inline bool ApproxEqual(Quaternion a, Quaternion b, float eps = 1e-5f) {
    const bool same = std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
                      std::fabs(a.z - b.z) <= eps && std::fabs(a.w - b.w) <= eps;
    const bool opposite = std::fabs(a.x + b.x) <= eps && std::fabs(a.y + b.y) <= eps &&
                          std::fabs(a.z + b.z) <= eps && std::fabs(a.w + b.w) <= eps;
    return same || opposite;
}

}  // namespace Platform
