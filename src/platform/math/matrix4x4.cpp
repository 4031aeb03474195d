#include "platform/math/matrix4x4.h"

#include <cmath>

namespace Platform {

namespace {

// Cofactors through the 2x2 minors of rows 0-1 (s) and rows 2-3 (c); done in double so the
// cancellation in nearly singular matrices shows up in the determinant rather than in the result.
struct Minors {
    double s[6], c[6];
    double det;
};

Minors ComputeMinors(const Matrix4x4& a) {
    auto e = [&a](int row, int col) { return double(a(row, col)); };
    Minors r;
    r.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    r.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    r.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    r.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    r.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    r.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    r.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    r.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    r.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    r.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    r.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    r.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    r.det = r.s[0] * r.c[5] - r.s[1] * r.c[4] + r.s[2] * r.c[3] + r.s[3] * r.c[2] - r.s[4] * r.c[1] +
            r.s[5] * r.c[0];
    return r;
}

}  // namespace

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy), 0},
            {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx), 0},
            {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0},
            {0, 0, 0, 1}};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.SetColumn(3, Vector4(position, 1));
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(fovYDegrees * Deg2Rad * 0.5f);
    // w takes the view depth +z; z is chosen so that z / w is -1 at near and +1 at far.
    Matrix4x4 r = Zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (far + near) / (far - near);
    r(2, 3) = -2.0f * far * near / (far - near);
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float near, float far) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (far - near);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(far + near) / (far - near);
    return r;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    // The inverse of a rigid transform T * R is R^T * T^-1; R^T is the rotation by the conjugate.
    const Quaternion inverse = Quaternion::Inverse(rotation.Normalized());
    Matrix4x4 r = Rotate(inverse);
    r.SetColumn(3, Vector4(inverse * -position, 1));
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    return View(eye, Quaternion::LookRotation(target - eye, up));
}

float Matrix4x4::Determinant() const {
    return float(ComputeMinors(*this).det);
}

Matrix4x4 Matrix4x4::Inverse(bool* invertible) const {
    const Minors n = ComputeMinors(*this);
    // Compared with the product of the column lengths (the largest determinant those columns can
    // have), a determinant this small means the columns are nearly dependent: float rounding alone
    // could have made it, and the inverse would be noise. Scaling a column leaves the ratio alone,
    // so small but honest scales stay invertible.
    double bound = 1;
    for (int col = 0; col < 4; ++col) {
        double sqr = 0;
        for (int row = 0; row < 4; ++row) sqr += double((*this)(row, col)) * (*this)(row, col);
        bound *= std::sqrt(sqr);
    }
    const bool ok = std::isfinite(n.det) && bound > 0 && std::fabs(n.det) > 1e-7 * bound;
    if (invertible) *invertible = ok;
    if (!ok) return Identity();

    auto e = [this](int row, int col) { return double((*this)(row, col)); };
    const double* s = n.s;
    const double* c = n.c;
    const double k = 1.0 / n.det;
    const double inv[4][4] = {
        {(e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]) * k,
         (-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]) * k,
         (e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]) * k,
         (-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]) * k},
        {(-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]) * k,
         (e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]) * k,
         (-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]) * k,
         (e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]) * k},
        {(e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]) * k,
         (-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]) * k,
         (e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]) * k,
         (-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]) * k},
        {(-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]) * k,
         (e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]) * k,
         (-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]) * k,
         (e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]) * k},
    };
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(row, col) = float(inv[row][col]);
    }
    return r;
}

}  // namespace Platform
