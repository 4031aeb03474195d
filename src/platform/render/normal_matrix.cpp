#include "platform/render/normal_matrix.h"

#include <cmath>

namespace Platform {

NormalMatrix NormalMatrix::Of(const Matrix4x4& t) {
    const auto e = [&t](int r, int c) { return t(r, c); };
    const float c00 = e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1);
    const float c01 = e(1, 2) * e(2, 0) - e(1, 0) * e(2, 2);
    const float c02 = e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0);
    const float c10 = e(0, 2) * e(2, 1) - e(0, 1) * e(2, 2);
    const float c11 = e(0, 0) * e(2, 2) - e(0, 2) * e(2, 0);
    const float c12 = e(0, 1) * e(2, 0) - e(0, 0) * e(2, 1);
    const float c20 = e(0, 1) * e(1, 2) - e(0, 2) * e(1, 1);
    const float c21 = e(0, 2) * e(1, 0) - e(0, 0) * e(1, 2);
    const float c22 = e(0, 0) * e(1, 1) - e(0, 1) * e(1, 0);
    const float det = e(0, 0) * c00 + e(0, 1) * c01 + e(0, 2) * c02;
    // The cofactor matrix is the inverse transpose times the determinant; only the sign matters for
    // directions the shader normalises, so a flattened object keeps usable normals.
    const float k = std::fabs(det) > 1e-12f ? 1.0f / det : 1.0f;
    // The inverse transpose's (r, c) is cofactor (r, c) / det.
    NormalMatrix n;
    n.m[0] = c00 * k, n.m[1] = c10 * k, n.m[2] = c20 * k;
    n.m[3] = c01 * k, n.m[4] = c11 * k, n.m[5] = c21 * k;
    n.m[6] = c02 * k, n.m[7] = c12 * k, n.m[8] = c22 * k;
    return n;
}

}  // namespace Platform
