// A box collider: a box of `size` around `center`, both in its object's local space, turned
// and scaled with the object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vec3 center;
    Vec3 size = Vec3::one();

    void describe(FieldVisitor& f) override;

protected:
    ShapeFields shapeFields() const override { return {center, size}; }
    WorldShape placeInWorld() const override;
    void onInit() override;
};

}  // namespace engine
