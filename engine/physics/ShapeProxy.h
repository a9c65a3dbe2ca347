// One collider as the physics step sees it: its world shape and padded bounds, taken once per
// step, and the body it belongs to. Lives only within a step.
#pragma once

#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Rigidbody;

struct ShapeProxy {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // nullptr: static scenery
    WorldShape shape;
    Bounds bounds;  // padded a little, so that resting contacts stay paired
    bool isTrigger = false;
};

// Two proxies whose bounds overlap, by index, first < second.
struct ProxyPair {
    unsigned first;
    unsigned second;
};

}  // namespace engine
