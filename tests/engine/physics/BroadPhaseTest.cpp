// The broad phase against the plain answer, every pair tested: colliders drifting a little from
// step to step, one jumping across, one coming and one going, and the spread turning to another axis.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// The broad phase only tells a proxy with a body from one without.
Rigidbody someBody;

std::vector<ProxyPair> everyPairTested(const std::vector<ShapeProxy>& proxies) {
    std::vector<ProxyPair> pairs;
    for (unsigned i = 0; i < proxies.size(); ++i)
        for (unsigned j = i + 1; j < proxies.size(); ++j)
            if ((proxies[i].body || proxies[j].body) && proxies[i].bounds.intersects(proxies[j].bounds))
                pairs.push_back({i, j});
    return pairs;
}

void expectSamePairs(const std::vector<ProxyPair>& found, const std::vector<ProxyPair>& expected, int step) {
    ASSERT_EQ(found.size(), expected.size()) << "step " << step;
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].first, expected[k].first) << "step " << step << ", pair " << k;
        EXPECT_EQ(found[k].second, expected[k].second) << "step " << step << ", pair " << k;
    }
}

ShapeProxy proxyAt(Vec3 center, Vec3 extents, bool moving) {
    ShapeProxy p;
    p.bounds = {center, extents};
    p.body = moving ? &someBody : nullptr;
    return p;
}

}  // namespace

TEST(BroadPhaseTest, FindsExactlyThePairsThatTestingEveryPairFindsAsThingsMove) {
    Random random(11);
    auto between = [&](float low, float high) { return low + (high - low) * random.value(); };
    std::vector<ShapeProxy> proxies;
    // An aisle: static seats in rows along Z, a few bodies among them, some the same size and place.
    for (int row = 0; row < 20; ++row)
        for (float x : {-1.0f, 1.0f}) proxies.push_back(proxyAt({x, 0.5f, row * 0.8f}, {0.4f, 0.5f, 0.4f}, false));
    for (int i = 0; i < 12; ++i)
        proxies.push_back(proxyAt({between(-1.5f, 1.5f), between(0, 2), between(0, 16)}, {0.2f, 0.2f, 0.2f}, true));
    proxies.push_back(proxies.back());  // two alike: ties in the sort

    BroadPhase broadPhase;
    std::vector<ProxyPair> pairs;
    for (int step = 0; step < 60; ++step) {
        for (ShapeProxy& p : proxies)
            if (p.body) p.bounds.center += Vec3{between(-0.05f, 0.05f), between(-0.05f, 0.05f), between(-0.1f, 0.1f)};
        if (step == 20) proxies[45].bounds.center = {0, 1, -3};  // jumps to the front of the aisle
        if (step == 30) proxies.push_back(proxyAt({1, 0.5f, 8}, {0.3f, 0.3f, 0.3f}, true));
        if (step == 40) proxies.erase(proxies.begin() + 3);
        if (step == 50)  // the bodies gather in a column: the spread is now widest along Y
            for (ShapeProxy& p : proxies) p.bounds.center = {p.bounds.center.x * 0.01f, p.bounds.center.z * 3, 1};
        broadPhase.findPairs(proxies, pairs);
        expectSamePairs(pairs, everyPairTested(proxies), step);
    }
}
