#pragma once
// The matrix that carries normals under a transform: the inverse transpose of its upper 3 x 3, which
// keeps them at right angles to their surfaces under non-uniform scale. The device hands it to the
// shaders, and combining meshes bakes it into their normals, so both must be this same one.
#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"

namespace Platform {

struct NormalMatrix {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // column-major: (row, col) at [col * 3 + row]

    static NormalMatrix Of(const Matrix4x4& transform);

    // Not normalised: the shader normalises after interpolating, and a baked normal must
    // interpolate exactly as the one the shader would have made.
    Vector3 operator*(Vector3 n) const {
        return {m[0] * n.x + m[3] * n.y + m[6] * n.z, m[1] * n.x + m[4] * n.y + m[7] * n.z,
                m[2] * n.x + m[5] * n.y + m[8] * n.z};
    }
};

}  // namespace Platform
