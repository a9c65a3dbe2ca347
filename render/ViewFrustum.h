// The part of the world a camera sees, as six planes taken from its view-projection matrix, so
// the renderer can skip shapes that lie wholly outside the picture. Conservative: a shape it
// keeps may still be off-screen, a shape it drops never shows.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace render {

class ViewFrustum {
public:
    explicit ViewFrustum(const engine::Mat4& viewProjection);

    // False only when the sphere lies wholly outside at least one plane.
    bool sphereVisible(engine::Vec3 center, float radius) const;
    // The same for a box of `size` centred on the origin of `placement` (tested by the sphere
    // around it).
    bool boxVisible(const engine::Mat4& placement, engine::Vec3 size) const;

private:
    struct Plane {
        engine::Vec3 normal;  // points into the view, unit length
        float offset;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace render
