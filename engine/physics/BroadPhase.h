// Finds the pairs of colliders whose bounds overlap, by sweeping along the axis on which they
// are most spread out. Pairs of two static colliders are left out: nothing moves them apart.
#pragma once

#include <vector>

#include "engine/physics/ShapeProxy.h"

namespace engine {

class BroadPhase {
public:
    // Fills `pairs` in order of (first, second), so every run pairs alike.
    // Room for the colliders of a busy scene, so that more of them allocate nothing.
    static constexpr std::size_t kRoomForProxies = 1024;
    BroadPhase() { order_.reserve(kRoomForProxies); }
    void findPairs(const std::vector<ShapeProxy>& proxies, std::vector<ProxyPair>& pairs);

private:
    std::vector<unsigned> order_;  // scratch, capacity kept between steps
};

}  // namespace engine
