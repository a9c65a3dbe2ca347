// Planning on a floor grid without a world: straight walks on open floor, corners around
// obstacles, closed-off goals, starts inside blocked cells, and which footprints block.
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPathPlanner.h"

using namespace engine;

namespace {

// An upright box footprint standing on the floor.
NavFootprint box(Vec2 center, Vec2 size, Vec2 axis = {1, 0}, float bottom = 0, float top = 1) {
    // The footprint stores half extents, so the full size is halved here. The axis is the floor
    // direction of the box's own x: {0, 1} turns it by a quarter. The second Vec2 component is
    // world z.
    return {center, axis, size * 0.5f, bottom, top};
}

class NavPathPlannerTest : public ::testing::Test {
protected:
    // A rectangle is given by two opposite corners, here a 10 m square in cells of 0.1 m.
    void SetUp() override { grid.build({{{-5, -5}, {5, 5}}}, 0, 0.1f); }

    std::vector<Vec2> plan(Vec2 from, Vec2 to) {
        std::vector<Vec2> corners;
        EXPECT_TRUE(planner.plan(grid, from, to, corners));
        return corners;
    }

    NavGrid grid;
    NavPathPlanner planner;
};

TEST_F(NavPathPlannerTest, OpenFloorGivesOneStraightStepToTheGoal) {
    auto corners = plan({-4, -4}, {3.3f, 2.1f});
    // The start is not part of the result, so open floor leaves the goal alone, and at its exact
    // place rather than at a cell's centre.
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_EQ(corners[0], (Vec2{3.3f, 2.1f}));
}

TEST_F(NavPathPlannerTest, AroundAnObstacleOnlyTheCornersRemainAndEveryLegIsClear) {
    // Footprints grow by 0.25 and count only if they reach below a clearance of 2.
    grid.block({box({0, 0}, {4, 1})}, 0.25f, 2);
    Vec2 from{0, -3};
    auto corners = plan(from, {0, 3});
    ASSERT_GE(corners.size(), 2u);
    EXPECT_LE(corners.size(), 3u);
    EXPECT_EQ(corners.back(), (Vec2{0, 3}));
    for (Vec2 c : corners) {
        // The walk begins at the start point, so the first leg is checked as well as those between
        // corners.
        EXPECT_TRUE(grid.clearLine(from, c));
        from = c;
    }
}

TEST_F(NavPathPlannerTest, AGoalBehindAWallEndsAtTheNearestPointOnThisSide) {
    // At 12 m the wall is longer than the 10 m floor is wide, so no gap is left at either end.
    grid.block({box({0, 1}, {12, 0.5f})}, 0.25f, 2);  // wall right across the floor
    auto corners = plan({-2, -3}, {-2, 4});
    ASSERT_FALSE(corners.empty());
    Vec2 end = corners.back();
    // The wall's grown front edge is at z = 0.5; the end keeps within a cell of it.
    EXPECT_NEAR(end.x, -2, 1e-3f);
    EXPECT_NEAR(end.y, 0.5f, 0.1f);
    EXPECT_LT(end.y, 0.5f);
}

TEST_F(NavPathPlannerTest, AStartInsideABlockedCellStepsOntoTheNearestWalkableOneFirst) {
    grid.block({box({0, 0}, {1, 1})}, 0.25f, 2);
    // The box's half width of 0.5 grows to 0.75, so x = 0.6 is blocked and the nearest free cell
    // lies just beyond 0.75.
    auto corners = plan({0.6f, 0}, {4, 0});
    ASSERT_GE(corners.size(), 2u);
    EXPECT_TRUE(grid.walkable(grid.cellAt(corners[0])));
    EXPECT_NEAR(corners[0].x, 0.8f, 0.1f);
    EXPECT_EQ(corners.back(), (Vec2{4, 0}));
}

TEST_F(NavPathPlannerTest, OnlyFootprintsReachingTheAgentsHeightBlockAndTurnedOnesBlockTheirTurnedShape) {
    struct Case {
        const char* name;
        NavFootprint footprint;
        Vec2 probe;
        bool blocked;
    };
    // Grown by 0.25, the 2 x 0.4 box reaches 1.25 along its length and 0.45 across, so a probe at
    // 0.9 is inside one way and outside the other.
    const Case cases[] = {
        {"standing on the floor", box({0, 0}, {2, 0.4f}), {0.9f, 0}, true},
        {"hanging above the clearance", box({0, 0}, {2, 0.4f}, {1, 0}, 2.2f, 2.6f), {0, 0}, false},
        {"sunk below the floor", box({0, 0}, {2, 0.4f}, {1, 0}, -1, -0.1f), {0, 0}, false},
        {"turned a quarter: long along z", box({0, 0}, {2, 0.4f}, {0, 1}), {0, 0.9f}, true},
        {"turned a quarter: short along x", box({0, 0}, {2, 0.4f}, {0, 1}), {0.9f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call replaces the footprints of the one before; otherwise the first case would
        // still block the probes at the origin.
        grid.block({c.footprint}, 0.25f, 2);
        EXPECT_EQ(!grid.walkable(grid.cellAt(c.probe)), c.blocked);
    }
}

TEST_F(NavPathPlannerTest, AFloorOfSeveralRectanglesIsWalkableOnlyWhereTheyLie) {
    // Building again discards the square from SetUp, where (1, 4) was walkable. The two arms touch
    // along z = 1 between x = 3 and 4.
    grid.build({{{0, 0}, {4, 1}}, {{3, 1}, {4, 5}}}, 0, 0.1f);  // an L
    EXPECT_TRUE(grid.walkable(grid.cellAt({0.5f, 0.5f})));
    EXPECT_TRUE(grid.walkable(grid.cellAt({3.5f, 4.5f})));
    EXPECT_FALSE(grid.walkable(grid.cellAt({1, 4})));
    auto corners = plan({0.5f, 0.5f}, {3.5f, 4.5f});
    ASSERT_EQ(corners.size(), 2u);  // round the inside corner of the L
    EXPECT_EQ(corners.back(), (Vec2{3.5f, 4.5f}));
}

}  // namespace
