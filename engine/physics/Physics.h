// The physics queries game code calls: ray casts against the colliders of the loaded scenes.
// Inactive objects, disabled colliders and objects being destroyed are never hit; trigger
// colliders are hit like solid ones, so a tap can land on a trigger volume too.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/view/Camera.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;  // the collider's object
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    // The nearest collider that the ray enters within maxDistance, on a layer in layerMask
    // (bit n for layer n). A collider the ray starts inside is not hit. On equal distances the
    // collider enabled first wins.
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                             std::uint32_t layerMask = kAllLayers);
    // The mask of the listed layers; numbers outside 0..31 are ignored.
    static std::uint32_t layerMask(const std::vector<Layer>& layers);
};

}  // namespace engine
