// A sphere collider: `radius` around `center` in its object's local space. Under a scale
// that differs per axis it stays a sphere, sized by the largest scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    Vec3 center;
    float radius = 0.5f;

    void describe(FieldVisitor& f) override;

protected:
    ShapeFields shapeFields() const override { return {center, {radius, 0, 0}}; }
    WorldShape placeInWorld() const override;
    void onInit() override;
};

}  // namespace engine
