// Finds the pairs of colliders whose bounds overlap, by sweeping along the axis on which they
// are most spread out. Pairs of two static colliders are left out: nothing moves them apart.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ShapeProxy.h"

namespace engine {

class BroadPhase {
public:
    // Room for the colliders of a busy scene, so that more of them allocate nothing.
    static constexpr std::size_t kRoomForProxies = 1024;
    BroadPhase();
    // Fills `pairs` in order of (first, second), so every run pairs alike.
    void findPairs(const std::vector<ShapeProxy>& proxies, std::vector<ProxyPair>& pairs);

private:
    // Puts order_ in order of the proxies' lower ends. From one step to the next colliders
    // barely move, so the last step's order is nearly sorted already.
    void sortAlong(const std::vector<ShapeProxy>& proxies, int axis);

    // Scratch, capacity kept between steps.
    std::vector<unsigned> order_;      // proxy indices, by lower end on the sweep axis
    std::vector<float> low_, high_;    // each proxy's ends on the sweep axis, by proxy index
    std::vector<unsigned> bodyRanks_;  // the places in order_ of the proxies with a body
    std::vector<std::uint64_t> keys_;  // the sort keys of order_ or of the pairs
    int sortedAxis_ = -1;
};

}  // namespace engine
