// Sort and sweep over the padded bounds of one step's colliders.
#include "engine/physics/BroadPhase.h"

#include "engine/core/InsertionSort.h"
#include "engine/core/SortKeys.h"

namespace engine {

namespace {

// Orders the proxies by their lower ends on the axis of greatest spread, then sweeps, testing full
// bounds only while a later proxy starts within the current one's reach. order_ and sortedAxis_
// carry over between calls to give the next sort its start; the other buffers are refilled. keys_
// serves the proxy sort first and the pair sort afterwards.
float along(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

int widestAxis(const std::vector<ShapeProxy>& proxies) {
    Vec3 sum, sumSquares;
    for (const ShapeProxy& p : proxies) {
        Vec3 c = p.bounds.center;
        sum += c;
        sumSquares += scale(c, c);
    }
    float n = static_cast<float>(proxies.size());
    Vec3 mean = sum / n;
    // Variance on each axis: centers at 0 and 4 give 8 - 4 = 4. findPairs returns early below two
    // proxies, so n is not 0 here.
    Vec3 spread = sumSquares / n - scale(mean, mean);
    if (spread.x >= spread.y && spread.x >= spread.z) return 0;
    return spread.y >= spread.z ? 1 : 2;
}

}  // namespace

BroadPhase::BroadPhase() {
    order_.reserve(kRoomForProxies);
    low_.reserve(kRoomForProxies);
    high_.reserve(kRoomForProxies);
    bodyRanks_.reserve(kRoomForProxies);
    keys_.reserve(kRoomForProxies);
}

void BroadPhase::sortAlong(const std::vector<ShapeProxy>& proxies, int axis) {
    low_.resize(proxies.size());
    high_.resize(proxies.size());
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        low_[i] = along(proxies[i].bounds.min(), axis);
        high_[i] = along(proxies[i].bounds.max(), axis);
    }
    // Ties go by index, so the order is the same whichever order it started from.
    if (order_.size() != proxies.size() || axis != sortedAxis_) {
        // Other colliders, or another axis: the last order is no guide.
        sortedAxis_ = axis;
        keys_.resize(proxies.size());
        // The index as the minor key settles ties and is what gets read back into order_.
        for (unsigned i = 0; i < keys_.size(); ++i) keys_[i] = sortKey(floatOrderKey(low_[i]), i);
        sortKeys(keys_.data(), keys_.data() + keys_.size());
        order_.resize(proxies.size());
        for (std::size_t k = 0; k < order_.size(); ++k) order_[k] = minorOf(keys_[k]);
        return;
    }
    // order_ still holds each index once, so sorting it again is enough even if other colliders
    // now stand behind the same indices.
    insertionSort(order_.data(), order_.data() + order_.size(),
                  [&](unsigned a, unsigned b) { return low_[a] != low_[b] ? low_[a] < low_[b] : a < b; });
}

void BroadPhase::findPairs(const std::vector<ShapeProxy>& proxies, std::vector<ProxyPair>& pairs) {
    pairs.clear();
    if (proxies.size() < 2) return;
    sortAlong(proxies, widestAxis(proxies));
    bodyRanks_.clear();
    for (unsigned k = 0; k < order_.size(); ++k)
        if (proxies[order_[k]].body) bodyRanks_.push_back(k);
    auto pairUp = [&](unsigned i, unsigned j) {
        if (proxies[i].bounds.intersects(proxies[j].bounds)) pairs.push_back(i < j ? ProxyPair{i, j} : ProxyPair{j, i});
    };
    // It never moves back, because k only grows.
    std::size_t nextBody = 0;  // the first of bodyRanks_ past the place swept from
    for (unsigned k = 0; k < order_.size(); ++k) {
        while (nextBody < bodyRanks_.size() && bodyRanks_[nextBody] <= k) ++nextBody;
        const unsigned i = order_[k];
        // Lower ends only rise along order_, so the first one past reach ends the sweep: with
        // reach 2, a proxy starting at 2 is still tested and one at 2.1 stops it.
        const float reach = high_[i];
        // Looking only forward finds each pair once, from whichever proxy comes first in order_.
        if (proxies[i].body) {
            for (std::size_t m = k + 1; m < order_.size() && !(low_[order_[m]] > reach); ++m) pairUp(i, order_[m]);
        } else {
            // Static scenery only pairs with bodies.
            for (std::size_t b = nextBody; b < bodyRanks_.size() && !(low_[order_[bodyRanks_[b]]] > reach); ++b)
                pairUp(i, order_[bodyRanks_[b]]);
        }
    }
    // The sweep emits pairs in an order that shifts as colliders move; sorting packed keys
    // restores index order.
    keys_.resize(pairs.size());
    for (std::size_t k = 0; k < pairs.size(); ++k) keys_[k] = sortKey(pairs[k].first, pairs[k].second);
    sortKeys(keys_.data(), keys_.data() + keys_.size());
    for (std::size_t k = 0; k < pairs.size(); ++k) pairs[k] = {majorOf(keys_[k]), minorOf(keys_[k])};
}

}  // namespace engine
