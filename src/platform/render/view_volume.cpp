#include "platform/render/view_volume.h"

namespace Platform {

bool MayBeSeen(const Matrix4x4& viewProjection, const Bounds& box) {
    // One bit per side of the volume that every corner so far lies beyond.
    unsigned allOutside = 0x3F;
    const Vector3 lo = box.Min();
    const Vector3 hi = box.Max();
    for (int corner = 0; corner < 8 && allOutside != 0; ++corner) {
        const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const Vector4 c = viewProjection * Vector4(p, 1.0f);
        unsigned outside = 0;
        if (c.x < -c.w) outside |= 1;
        if (c.x > c.w) outside |= 2;
        if (c.y < -c.w) outside |= 4;
        if (c.y > c.w) outside |= 8;
        if (c.z < -c.w) outside |= 16;
        if (c.z > c.w) outside |= 32;
        allOutside &= outside;
    }
    return allOutside == 0;
}

}  // namespace Platform
