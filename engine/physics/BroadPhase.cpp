// Sort and sweep over the padded bounds of one step's colliders.
#include "engine/physics/BroadPhase.h"

#include <algorithm>

namespace engine {

namespace {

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
    Vec3 spread = sumSquares / n - scale(mean, mean);
    if (spread.x >= spread.y && spread.x >= spread.z) return 0;
    return spread.y >= spread.z ? 1 : 2;
}

}  // namespace

void BroadPhase::findPairs(const std::vector<ShapeProxy>& proxies, std::vector<ProxyPair>& pairs) {
    pairs.clear();
    if (proxies.size() < 2) return;
    int axis = widestAxis(proxies);
    order_.resize(proxies.size());
    for (unsigned i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](unsigned a, unsigned b) {
        float ma = along(proxies[a].bounds.min(), axis), mb = along(proxies[b].bounds.min(), axis);
        return ma != mb ? ma < mb : a < b;
    });
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const ShapeProxy& a = proxies[order_[k]];
        float reach = along(a.bounds.max(), axis);
        for (std::size_t m = k + 1; m < order_.size(); ++m) {
            const ShapeProxy& b = proxies[order_[m]];
            if (along(b.bounds.min(), axis) > reach) break;
            if (!a.body && !b.body) continue;
            if (!a.bounds.intersects(b.bounds)) continue;
            unsigned i = order_[k], j = order_[m];
            pairs.push_back(i < j ? ProxyPair{i, j} : ProxyPair{j, i});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](ProxyPair x, ProxyPair y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
}

}  // namespace engine
