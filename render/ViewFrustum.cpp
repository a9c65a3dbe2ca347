// The planes are sums and differences of the matrix rows: a point is inside when every clip
// coordinate lies within -w..w, which is six linear conditions on its world position.
#include "render/ViewFrustum.h"

#include <algorithm>
#include <cmath>

namespace render {

using engine::Vec3;

ViewFrustum::ViewFrustum(const engine::Mat4& m) {
    auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    const std::array<float, 4> w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<float, 4> a = row(axis);
        for (int side = 0; side < 2; ++side) {
            float sign = side ? -1.0f : 1.0f;
            Vec3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float d = w[3] + sign * a[3];
            float length = n.length();
            if (length > 0) {
                n = n * (1 / length);
                d /= length;
            }
            planes_[axis * 2 + side] = {n, d};
        }
    }
}

bool ViewFrustum::sphereVisible(Vec3 center, float radius) const {
    for (const Plane& p : planes_)
        if (engine::dot(p.normal, center) + p.offset < -radius) return false;
    return true;
}

bool ViewFrustum::boxVisible(const engine::Mat4& placement, Vec3 size) const {
    float stretch = 0;
    for (int column = 0; column < 3; ++column)
        stretch = std::max(stretch,
                           Vec3{placement.at(0, column), placement.at(1, column), placement.at(2, column)}.length());
    Vec3 center{placement.at(0, 3), placement.at(1, 3), placement.at(2, 3)};
    return sphereVisible(center, 0.5f * size.length() * stretch);
}

}  // namespace render
