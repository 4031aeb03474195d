#include "platform/math/quaternion.h"

#include <cmath>

namespace Platform {

namespace {

// The conversions work in double: float trigonometry and the matrix round trip would otherwise cost
// visible precision in Euler round trips and near the pitch poles.
struct QuatD {
    double x, y, z, w;
};

constexpr double DEG2RAD_D = 3.14159265358979323846 / 180.0;
constexpr double RAD2DEG_D = 180.0 / 3.14159265358979323846;

QuatD Mul(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion ToFloat(const QuatD& q) {
    return {float(q.x), float(q.y), float(q.z), float(q.w)};
}

QuatD ToDouble(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

QuatD NormalizedD(QuatD q) {
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n == 0) return {0, 0, 0, 1};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Degrees wrapped into [0, 360), never 360 itself after rounding to float.
float WrapDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    const float f = float(r);
    return f >= 360.0f ? 0.0f : f;
}

// The rotation with the given orthonormal basis as the images of Right(), Up() and Forward(): the
// columns of its rotation matrix. Picks the largest of w, x, y, z to divide by, so no branch loses
// precision.
Quaternion FromBasis(const double (&c0)[3], const double (&c1)[3], const double (&c2)[3]) {
    const double m00 = c0[0], m10 = c0[1], m20 = c0[2];
    const double m01 = c1[0], m11 = c1[1], m21 = c1[2];
    const double m02 = c2[0], m12 = c2[1], m22 = c2[2];
    const double trace = m00 + m11 + m22;
    QuatD q;
    if (trace > 0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return ToFloat(NormalizedD(q));
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * DEG2RAD_D * 0.5, hy = y * DEG2RAD_D * 0.5, hz = z * DEG2RAD_D * 0.5;
    const QuatD qx{std::sin(hx), 0, 0, std::cos(hx)};
    const QuatD qy{0, std::sin(hy), 0, std::cos(hy)};
    const QuatD qz{0, 0, std::sin(hz), std::cos(hz)};
    return ToFloat(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::EulerAngles() const {
    const QuatD q = NormalizedD(ToDouble(*this));
    // The rotation matrix R = Ry * Rx * Rz has row 1 = (cos x sin z, cos x cos z, -sin x) and
    // column 2 = (sin y cos x, -sin x, cos y cos x), which isolate each angle.
    const double m10 = 2 * (q.x * q.y + q.w * q.z);
    const double m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const double m12 = 2 * (q.y * q.z - q.w * q.x);
    const double m02 = 2 * (q.x * q.z + q.w * q.y);
    const double m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    const double m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const double m20 = 2 * (q.x * q.z - q.w * q.y);
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = std::atan2(-m12, cosX);
    // At a pole only yaw minus (or plus) roll is defined: a clean roll of 0 is as right as any.
    const double roll = cosX > 1e-5 ? std::atan2(m10, m11) : 0.0;
    double yaw;
    if (std::fabs(m12) < 0.5) {
        yaw = std::atan2(m02, m22);
    } else {
        // Near a pole, m02 and m22 shrink with cos x and their rounding dominates. Instead,
        // (m00, -m20) = (cos y cos z + sin y sin x sin z, sin y cos z - cos y sin x sin z) is
        // (cos y, sin y) turned back by the angle of (cos z, sin x sin z) and scaled: undoing that turn
        // gives a yaw that is precise and consistent with whatever roll was read.
        const double sinX = std::sin(pitch);
        yaw = std::atan2(-m20, m00) + std::atan2(sinX * std::sin(roll), std::cos(roll));
    }
    return {WrapDegrees(pitch * RAD2DEG_D), WrapDegrees(yaw * RAD2DEG_D), WrapDegrees(roll * RAD2DEG_D)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const double length =
        std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (length == 0) return Identity();
    const double half = angle * DEG2RAD_D * 0.5;
    const double s = std::sin(half) / length;
    return ToFloat({axis.x * s, axis.y * s, axis.z * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const QuatD q = NormalizedD(ToDouble(*this));
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angle = float(2.0 * std::atan2(s, q.w) * RAD2DEG_D);
    axis = s > 1e-12 ? Vector3(float(q.x / s), float(q.y / s), float(q.z / s)) : Vector3::Right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 right = Vector3::Cross(up, f);
    const float rightLength = right.Magnitude();
    if (rightLength <= 1e-6f * up.Magnitude()) return FromToRotation(Vector3::Forward(), f);
    const Vector3 r = right / rightLength;
    const Vector3 u = Vector3::Cross(f, r);
    const double c0[3] = {r.x, r.y, r.z}, c1[3] = {u.x, u.y, u.z}, c2[3] = {f.x, f.y, f.z};
    return FromBasis(c0, c1, c2);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    if (dot < -1.0 + 1e-6) {
        // Every axis at right angles to a works; Up() projected off a makes a half turn a yaw.
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::Up(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::ProjectOnPlane(Vector3::Right(), a);
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0};
    }
    const double cx = double(a.y) * b.z - double(a.z) * b.y;
    const double cy = double(a.z) * b.x - double(a.x) * b.z;
    const double cz = double(a.x) * b.y - double(a.y) * b.x;
    return ToFloat(NormalizedD({cx, cy, cz, 1.0 + dot}));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The turn between them is conj(a) * b; its angle from the (x, y, z) and w components together keeps
    // precision for small angles, where an arc cosine of the dot product would not.
    const QuatD r = Mul({-double(a.x), -double(a.y), -double(a.z), double(a.w)}, ToDouble(b));
    const double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return float(2.0 * std::atan2(s, std::fabs(r.w)) * RAD2DEG_D);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    QuatD qa = NormalizedD(ToDouble(a)), qb = NormalizedD(ToDouble(b));
    double dot = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    if (dot < 0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        dot = -dot;
    }
    double wa, wb;
    if (dot > 0.9999995) {
        // Nearly the same rotation: the sine below vanishes and a straight blend is exact enough.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(dot);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return ToFloat(NormalizedD(
        {wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z, wa * qa.w + wb * qb.w}));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    const QuatD q{a.x + (sign * b.x - a.x) * double(t), a.y + (sign * b.y - a.y) * double(t),
                  a.z + (sign * b.z - a.z) * double(t), a.w + (sign * b.w - a.w) * double(t)};
    return ToFloat(NormalizedD(q));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0 || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalized() const {
    return ToFloat(NormalizedD(ToDouble(*this)));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const double n = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
    if (n == 0) return Identity();
    return ToFloat({-q.x / n, -q.y / n, -q.z / n, q.w / n});
}

}  // namespace Platform
