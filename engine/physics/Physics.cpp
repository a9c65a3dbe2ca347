// The physics queries, answered by the world's physics system.
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    PhysicsWorld* physics = World::current().system<PhysicsWorld>();
    if (!physics) return std::nullopt;  // no collider was ever enabled
    return physics->raycast(ray, maxDistance, layerMask);
}

std::uint32_t Physics::layerMask(const std::vector<Layer>& layers) {
    std::uint32_t mask = 0;
    for (Layer layer : layers)
        if (layer.index >= 0 && layer.index < 32) mask |= 1u << layer.index;
    return mask;
}

}  // namespace engine
