#pragma once
// 4x4 float matrices for transforms, cameras and projections.
//
// Conventions: left-handed, y up, z forward (view space looks along +z); angles in degrees. Matrices
// transform column vectors (p' = M * p), so A * B applies B first. Storage is column-major, element
// (row, col) at m[col * 4 + row], ready for a GL uniform upload without transposing. Projections produce
// GL clip space: x right, y up, z from -1 on the near plane to +1 on the far plane, w = view depth.
// The default matrix is the identity.
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace Platform {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3) {
        SetColumn(0, column0);
        SetColumn(1, column1);
        SetColumn(2, column2);
        SetColumn(3, column3);
    }

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() { return {{}, {}, {}, {}}; }

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr Vector4 GetColumn(int col) const {
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, Vector4 v) {
        for (int row = 0; row < 4; ++row) m[col * 4 + row] = v[row];
    }
    constexpr void SetRow(int row, Vector4 v) {
        for (int col = 0; col < 4; ++col) m[col * 4 + row] = v[col];
    }
    const float* data() const { return m; }
    float* data() { return m; }

    static constexpr Matrix4x4 Translate(Vector3 v) {
        return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {v, 1}};
    }
    static Matrix4x4 Rotate(Quaternion q);
    static constexpr Matrix4x4 Scale(Vector3 s) {
        return {{s.x, 0, 0, 0}, {0, s.y, 0, 0}, {0, 0, s.z, 0}, {0, 0, 0, 1}};
    }
    // Translate(position) * Rotate(rotation) * Scale(scale): scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    // A perspective projection for a view looking along +z. fovYDegrees is the full vertical field of
    // view, aspect is width / height, and near and far are positive distances.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float near, float far);
    // Maps the view-space box [left, right] x [bottom, top] x [near, far] onto the clip cube.
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float near, float far);
    // The world-to-view matrix of a camera at position with the given rotation: the inverse of its
    // TRS(position, rotation, One()), computed without a general inverse.
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    // The world-to-view matrix of a camera at eye looking at target, with up deciding the roll (see
    // Quaternion::LookRotation). Note that it maps world to view, as a camera's view matrix does.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::Up());

    constexpr Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r = Zero();
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
                r.m[col * 4 + row] = sum;
            }
        }
        return r;
    }
    constexpr Vector4 operator*(Vector4 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    constexpr Matrix4x4& operator*=(const Matrix4x4& o) { return *this = *this * o; }
    constexpr bool operator==(const Matrix4x4& o) const {
        for (int i = 0; i < 16; ++i) {
            if (m[i] != o.m[i]) return false;
        }
        return true;
    }
    constexpr bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // Transforms a point with the full matrix and divides by the resulting w (projections); a point on
    // the eye plane of a perspective (w = 0) gives infinities, as no screen position exists for it.
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        const Vector4 r = *this * Vector4(p, 1);
        return Vector3(r.x, r.y, r.z) / r.w;
    }
    // Transforms a point with the upper 3x4 block only: cheaper, and exact for affine transforms.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Transforms a direction: rotation and scale, no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) r.m[row * 4 + col] = m[col * 4 + row];
        }
        return r;
    }
    float Determinant() const;
    // The general inverse. A singular matrix, or one too close to singular for float precision to
    // give a usable inverse, returns the identity and sets *invertible to false.
    Matrix4x4 Inverse(bool* invertible = nullptr) const;
};

// Element-wise comparison within eps, for tests and tolerance checks.
inline bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > eps) return false;
    }
    return true;
}

}  // namespace Platform
