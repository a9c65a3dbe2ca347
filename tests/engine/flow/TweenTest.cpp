// Tweens: end values of every kind, ease endpoints, loops, completions, kills, dying with the
// target, the shortest rotation, and when the clock starts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/flow/Tween.h"
#include "tests/kit/Near.h"

using namespace engine;

using testkit::expectNear;

namespace {

// One frame's time. Durations in these tests are picked to be whole frames: 0.5 s is 30 frames,
// 0.1 s is 6.
constexpr float kStep = 1.0f / 60;

// A component with a tweenable float and colour, as UI code would wrap them.
class Gauge : public Component {
    ENGINE_COMPONENT(Gauge)
public:
    float level = 0;
    Color tint = Color::white();
    int writes = 0;
    std::function<void()> onUpdateAction;

protected:
    // Runs the stored action once. It is moved out and the field cleared before the call, so the
    // action does not run again next frame and may itself store a new one.
    void onUpdate() override {
        if (onUpdateAction) {
            auto action = std::move(onUpdateAction);
            onUpdateAction = nullptr;
            action();
        }
    }
};

// A thin wrapper in the way the documentation describes.
TweenHandle levelTo(Gauge& g, float to, float seconds) {
    // The gauge is passed as the owner as well as captured by reference: the tween ends with its
    // owner, so the getter and setter are not called on a gauge that is gone.
    return tween::to(
        &g, [&g] { return g.level; },
        [&g](float v) {
            g.level = v;
            ++g.writes;
        },
        to, seconds);
}

// The order of the members matters: each is initialised from the one above it, the scene from the
// world, the object from the scene, the gauge from the object. A test that unloads the scene must
// not use the other three afterwards.
class TweenTest : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.createScene("level", 1);
    Object& object = scene.createObject("mover");
    Gauge& gauge = object.addComponent<Gauge>();

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
};

}  // namespace

// --- eases ---------------------------------------------------------------------------------

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Listed by hand, so a new ease is covered only once it is added here.
    const Ease all[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
                        Ease::InBack,   Ease::OutBack,    Ease::InOutBack, Ease::OutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        // Compared without a tolerance: a tween that ends on its target value needs an ease that
        // gives 1 itself, not something close to it.
        EXPECT_EQ(evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(evaluate(e, -0.5f), 0.0f);  // clamped
        EXPECT_EQ(evaluate(e, 1.5f), 1.0f);
        // Near the ends the curves meet their endpoints continuously.
        EXPECT_NEAR(evaluate(e, 1e-4f), 0.0f, 2e-3f);
        // The tolerance allows for steep ends but not for a jump: InCubic has slope 3 at its end,
        // so 1e-4 before it the curve is about 3e-4 short, well inside 2e-3.
        EXPECT_NEAR(evaluate(e, 1 - 1e-4f), 1.0f, 2e-3f);
    }
}

TEST(EaseTest, MidpointsOfTheStandardSet) {
    struct Row {
        Ease ease;
        float t, expected;
    };
    // Worked from the formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, which tells it from
    // a straight line where the midpoint cannot. OutBounce first touches 1 at 1 / 2.75, since
    // 7.5625 / (2.75 * 2.75) is 1.
    const Row table[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(static_cast<int>(r.ease));
        EXPECT_NEAR(evaluate(r.ease, r.t), r.expected, 1e-5f);
    }
    EXPECT_LT(evaluate(Ease::InBack, 0.2f), 0.0f);   // Back pulls back first
    EXPECT_GT(evaluate(Ease::OutBack, 0.8f), 1.0f);  // and overshoots at the end
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    tween::move(object, {4, 0, 0}, 1.0f);
    // Half of the one second. OutQuad gives 1 - 0.5 * 0.5 = 0.75 there, so x is 3, where a linear
    // tween would be at 2.
    frames(30);
    EXPECT_NEAR(object.transform().position().x, 4 * 0.75f, 1e-3f);
}

// --- kinds and timing ----------------------------------------------------------------------

TEST_F(TweenTest, MoveReachesItsEndInTheTweensPhaseSixtyFramesAfterTheFrameItWasMadeIn) {
    object.transform().setPosition({1, 2, 3});
    bool done = false;
    TweenHandle h = tween::move(object, {4, 6, 3}, 1.0f).ease(Ease::Linear).onComplete([&] { done = true; });
    frames(30);
    expectNear(object.transform().position(), {2.5f, 4, 3});
    // Stops at frame 59, one short of the end, so that the single frame below pins the completion
    // to frame 60, neither earlier nor later.
    frames(29);
    EXPECT_FALSE(done);
    EXPECT_TRUE(h.active());
    frames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(object.transform().position(), Vec3(4, 6, 3));
}

TEST_F(TweenTest, ATweenMadeDuringAnUpdateCountsOnlyTheFramesAfterIt) {
    frames(9);
    std::uint64_t doneAt = 0;
    gauge.onUpdateAction = [&] {
        tween::move(object, {1, 0, 0}, 0.5f).onComplete([&] { doneAt = engine::world().time().frameCount; });
    };
    // More frames than the tween needs, so the recorded frame number decides the test: had the
    // frame it was made in counted towards its time, it would have ended in frame 39.
    frames(40);
    EXPECT_EQ(doneAt, 40u);  // made in frame 10, 30 frames of 1/60 later
}

TEST_F(TweenTest, TheStartValueIsReadAtTheFirstTweensPhase) {
    tween::move(object, {10, 0, 0}, 1.0f).ease(Ease::Linear);
    object.transform().setPosition({5, 0, 0});  // moved after making, before its first phase
    // Halfway from 5 to 10 is 7.5. A start value read when the tween was made would have been 0,
    // and x would now be 5.
    frames(30);
    EXPECT_NEAR(object.transform().position().x, 7.5f, 1e-3f);
}

TEST_F(TweenTest, MoveWorksInWorldSpaceUnderAMovedParent) {
    Object& parent = scene.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    Object& child = parent.addChild(Object::create("child"));
    tween::move(child, {0, 1, 0}, 0.5f);
    frames(30);
    expectNear(child.transform().position(), {0, 1, 0});
    // The world target seen from the parent: (0 - 10) / 2 = -5 and 1 / 2 = 0.5. A tween that wrote
    // local positions would have left (0, 1, 0) here.
    expectNear(child.transform().localPosition(), {-5, 0.5f, 0});
}

TEST_F(TweenTest, RotateEndsOnItsEulerAngles) {
    tween::rotate(object, {30, 45, 10}, 0.5f);
    frames(30);
    EXPECT_TRUE(object.transform().rotation().approximately(Quat::euler(30, 45, 10)));
    expectNear(object.transform().eulerAngles(), {30, 45, 10}, 1e-2f);
}

TEST_F(TweenTest, RotateTakesTheShortestWayFrom350To10ThroughZero) {
    object.transform().setEulerAngles({0, 350, 0});
    tween::rotate(object, {0, 10, 0}, 1.0f).ease(Ease::Linear);
    bool passedZero = false;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        float yaw = object.transform().eulerAngles().y;
        // Only the 20 degree arc through 0: never the 340 degree way round through 180.
        EXPECT_TRUE(yaw >= 349.99f || yaw <= 10.01f) << "frame " << i + 1 << " yaw " << yaw;
        // Frame 30 is halfway along the 20 degree arc, so the yaw is near 0. It may read as 359.9
        // as well as 0.1, so the distance is taken with deltaDegrees rather than by plain
        // subtraction.
        if (i == 29) {
            passedZero = std::fabs(deltaDegrees(0, yaw)) < 0.5f;
        }
    }
    EXPECT_TRUE(passedZero);
    EXPECT_NEAR(object.transform().eulerAngles().y, 10, 1e-3f);
}

TEST_F(TweenTest, JumpArcsToItsHeightAndLandsExactlyOnTheEnd) {
    tween::jump(object, {6, 0, 0}, 2.0f, 1, 1.0f).ease(Ease::Linear);
    float highest = 0;
    // Stops one frame before the landing. The top of the arc falls in frame 30, halfway in time
    // and distance, so the highest point seen is the full jump height of 2.
    for (int i = 0; i < 59; ++i) {
        frames(1);
        highest = std::max(highest, object.transform().position().y);
        if (i == 29) expectNear(object.transform().position(), {3, 2, 0}, 1e-3f);
    }
    EXPECT_NEAR(highest, 2.0f, 1e-3f);
    frames(1);
    EXPECT_EQ(object.transform().position(), Vec3(6, 0, 0));
}

TEST_F(TweenTest, SeveralJumpsTouchDownBetweenArcs) {
    object.transform().setPosition({0, 1, 0});
    // Two jumps share the one second, so each arc takes 30 frames. The height of 1 is added to the
    // path's own y of 1, which puts the top of the first arc at 2 in frame 15.
    tween::jump(object, {0, 1, 4}, 1.0f, 2, 1.0f).ease(Ease::Linear);
    frames(15);
    EXPECT_NEAR(object.transform().position().y, 2.0f, 1e-3f);  // the top of the first arc
    frames(15);
    expectNear(object.transform().position(), {0, 1, 2}, 1e-3f);  // down between the two
    frames(30);
    EXPECT_EQ(object.transform().position(), Vec3(0, 1, 4));
}

TEST_F(TweenTest, ValueTweensOfEveryTypeEndOnTheirValues) {
    float f = 0;
    Vec2 v2;
    Vec3 v3;
    Color c = Color::black();
    tween::fromTo(&gauge, 1.0f, 3.0f, 0.5f, [&](float v) { f = v; });
    tween::fromTo(&gauge, Vec2(0, 0), Vec2(2, -2), 0.5f, [&](Vec2 v) { v2 = v; });
    tween::fromTo(&gauge, Vec3(0, 0, 0), Vec3(1, 2, 3), 0.5f, [&](Vec3 v) { v3 = v; });
    // The colour goes through a getter, unlike the three above, so its start is what c holds at
    // the first tweens phase: black.
    tween::to(
        &gauge, [&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0.25f, 0}, 0.5f)
        .ease(Ease::Linear);
    // Halfway and linear: green goes from 0 to 0.5 and is at 0.25, alpha goes from 1 to 0 and is
    // at 0.5, so alpha is blended like the other channels.
    frames(15);
    EXPECT_NEAR(c.g, 0.25f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    frames(15);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(v2, Vec2(2, -2));
    EXPECT_EQ(v3, Vec3(1, 2, 3));
    EXPECT_EQ(c, (Color{1, 0.5f, 0.25f, 0}));
}

TEST_F(TweenTest, AThinWrapperReadsItsStartAndWritesThroughItsSetter) {
    gauge.level = 2;
    levelTo(gauge, 4, 1.0f).ease(Ease::Linear);
    frames(30);
    EXPECT_NEAR(gauge.level, 3.0f, 1e-3f);
    frames(30);
    EXPECT_EQ(gauge.level, 4.0f);
}

TEST_F(TweenTest, AZeroDurationTweenEndsInTheNextFrame) {
    int done = 0;
    tween::move(object, {1, 1, 1}, 0).onComplete([&] { ++done; });
    EXPECT_EQ(object.transform().position(), Vec3(0, 0, 0));
    // Making the tween writes nothing, even with no time to pass. The value and the completion
    // both come in the next tweens phase, so code that makes such a tween is not called back from
    // inside the call.
    frames(1);
    EXPECT_EQ(object.transform().position(), Vec3(1, 1, 1));
    EXPECT_EQ(done, 1);
}

// --- loops ---------------------------------------------------------------------------------

TEST_F(TweenTest, YoyoLoopsGoThereAndComeBackToTheStart) {
    object.transform().setPosition({1, 0, 0});
    int done = 0;
    Vec3 atCompletion;
    // Two loops of 30 frames each, one out and one back, so the whole tween takes 60 frames and
    // ends at its start, x = 1. The completion notes the position to show that the final value was
    // already written when it ran.
    tween::move(object, {3, 0, 0}, 0.5f).ease(Ease::Linear).loops(2, LoopType::Yoyo).onComplete([&] {
        ++done;
        atCompletion = object.transform().position();
    });
    frames(15);
    EXPECT_NEAR(object.transform().position().x, 2.0f, 1e-3f);
    frames(15);
    EXPECT_NEAR(object.transform().position().x, 3.0f, 1e-3f);  // the turn
    frames(15);
    EXPECT_NEAR(object.transform().position().x, 2.0f, 1e-3f);  // on the way back
    EXPECT_EQ(done, 0);
    frames(15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(atCompletion, Vec3(1, 0, 0));
    // Runs well past the end to show that the completion is not repeated and nothing more is
    // written.
    frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(object.transform().position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, AnOddNumberOfYoyoLoopsEndsOnTheEndValue) {
    // Three passes of 15 frames: to 1, back to 0, to 1 again. With an odd count the last pass runs
    // forwards, so the tween rests on the end value, not on the start.
    tween::fromTo(&gauge, 0.0f, 1.0f, 0.25f, [this](float v) { gauge.level = v; }).loops(3, LoopType::Yoyo);
    frames(45);
    EXPECT_EQ(gauge.level, 1.0f);
}

TEST_F(TweenTest, YoyoRetracesTheSameCurveBackwards) {
    std::vector<float> values;
    tween::fromTo(&gauge, 0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); })
        .ease(Ease::InCubic)
        .loops(2, LoopType::Yoyo);
    // One write a frame gives 60 values, and index 29 (frame 30) is the turn.
    frames(60);
    ASSERT_EQ(values.size(), 60u);
    // Pairs the values equally far from the turn: index 28 with 30, down to 0 with 58. InCubic is
    // lopsided, so this catches a way back that eases afresh from the end: its midpoint would be
    // 0.875, not the 0.125 of the way out.
    for (int i = 1; i < 30; ++i) EXPECT_NEAR(values[29 - i], values[29 + i], 1e-4f) << i;
}

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStart) {
    int done = 0;
    tween::move(object, {4, 0, 0}, 0.5f).ease(Ease::Linear).loops(3, LoopType::Restart).onComplete([&] { ++done; });
    frames(15);
    EXPECT_NEAR(object.transform().position().x, 2.0f, 1e-3f);
    frames(16);  // one frame into the second loop
    EXPECT_NEAR(object.transform().position().x, 4.0f / 30, 1e-3f);
    // Reaches frame 90, the end of the third loop. The last loop must stay on the end value, x =
    // 4, and not wrap to the start of a loop that will not come.
    frames(59);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(object.transform().position(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int done = 0;
    TweenHandle h = tween::fromTo(&gauge, 0.0f, 1.0f, 0.1f, [this](float v) { gauge.level = v; })
                        .loops(-1, LoopType::Yoyo)
                        .onComplete([&] { ++done; });
    float lowest = 1, highest = 0;
    // At 6 frames a pass, 600 frames are about 100 passes. The lowest and highest values show that
    // it still swings over the whole range and has not settled at one end.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        lowest = std::min(lowest, gauge.level);
        highest = std::max(highest, gauge.level);
    }
    EXPECT_TRUE(h.active());
    EXPECT_EQ(done, 0);
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
    // A plain kill leaves the completion out, so for an endless tween it never runs at all.
    h.kill();
    EXPECT_FALSE(h.active());
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, EndlessLoopsSurviveALongFrame) {
    tween::fromTo(&gauge, 0.0f, 1.0f, 0.1f, [this](float v) { gauge.level = v; })
        .ease(Ease::Linear)
        .loops(-1, LoopType::Restart);
    // Half of one 0.1 s loop. The long frame that follows is a whole number of loops, so the value
    // should still be about 0.5. The tolerance covers the rounding of 0.1f added up over 10,000
    // loops.
    world.frame(0.05f);
    world.frame(1000.0f);  // 10,000 loops in one step
    EXPECT_NEAR(gauge.level, 0.5f, 1e-2f);
}

TEST_F(TweenTest, ADurationOfAlmostNothingPassesAllItsLoopsInOneFrameAndEndlessOnesRunOn) {
    int done = 0;
    // 1e-40f is below the smallest normal float but not zero, so a check for zero does not catch
    // it. One frame divided by it is about 1.7e38 passes: it still fits a float, but is far beyond
    // a 64-bit integer.
    tween::fromTo(&gauge, 0.0f, 1.0f, 1e-40f, [this](float v) { gauge.level = v; })
        .loops(3, LoopType::Restart)
        .onComplete([&] { ++done; });
    Gauge& other = scene.createObject("other").addComponent<Gauge>();
    TweenHandle endless = tween::fromTo(&other, 0.0f, 1.0f, 1e-40f, [&other](float v) {
                              other.level = v;
                          }).loops(-1, LoopType::Yoyo);
    frames(20000);  // more frames than an endless count of a million billion passes each could hold
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(endless.active());
    endless.kill();
}

// --- completion and kill -------------------------------------------------------------------

TEST_F(TweenTest, TheCompletionRunsOnceAfterTheFinalValueIsApplied) {
    int done = 0;
    float seen = -1;
    tween::fromTo(&gauge, 0.0f, 5.0f, 0.2f, [this](float v) { gauge.level = v; }).onComplete([&] {
        ++done;
        seen = gauge.level;
    });
    // The tween needs 12 frames; the rest would show a second run of the completion.
    frames(100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen, 5.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCompletion) {
    int done = 0;
    TweenHandle h = tween::move(object, {6, 0, 0}, 1.0f).ease(Ease::Linear).onComplete([&] { ++done; });
    frames(30);
    h.kill();
    frames(60);
    EXPECT_EQ(done, 0);
    // Frame 30 of 60, linear: the object stays halfway, at 3, neither put back to its start nor
    // moved on to its end.
    EXPECT_NEAR(object.transform().position().x, 3.0f, 1e-3f);
    EXPECT_FALSE(h.active());
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndRunsIt) {
    int done = 0;
    Vec3 seen;
    TweenHandle h = tween::move(object, {6, 0, 0}, 1.0f).onComplete([&] {
        ++done;
        seen = object.transform().position();
    });
    frames(10);
    // Writes the end value and runs the completion inside the call, in that order, without waiting
    // for a frame.
    h.kill(true);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen, Vec3(6, 0, 0));
    // The tween has already ended, so this second kill must do nothing: a repeated completion
    // would make the count 2.
    h.kill(true);
    frames(60);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillingEveryTweenOfATarget) {
    Object& other = scene.createObject("other");
    tween::move(object, {1, 0, 0}, 1.0f);
    tween::rotate(object, {0, 90, 0}, 1.0f);
    TweenHandle kept = tween::move(other, {1, 0, 0}, 1.0f);
    // Counted before any frame has run, so a tween belongs to its target from the moment it is
    // made. The kill below goes by target and leaves the other object's tween running.
    EXPECT_EQ(tween::count(object), 2u);
    tween::kill(object);
    EXPECT_EQ(tween::count(object), 0u);
    EXPECT_TRUE(kept.active());
}

TEST_F(TweenTest, AHandleIsSafeToUseAfterItsTweenEnded) {
    TweenHandle h = tween::move(object, {1, 0, 0}, 0.1f);
    frames(10);
    EXPECT_FALSE(h.active());
    // Its slot is reused by a new tween; the old handle must not reach it.
    TweenHandle fresh = tween::move(object, {2, 0, 0}, 1.0f);
    // Each call on a stale handle passes on a handle, so the chain goes through without effect.
    // Had it reached the new tween, kill(true) would have run the failing completion.
    h.ease(Ease::Linear).loops(3).onComplete([] { ADD_FAILURE(); }).snapping(true).kill(true);
    EXPECT_TRUE(fresh.active());
    TweenHandle none;
    none.kill();
    EXPECT_FALSE(none.active());
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    int done = 0;
    TweenHandle h = tween::move(object, {1, 0, 0}, 1.0f).onComplete([&] { ++done; });
    frames(10);
    // The target goes after 10 of 60 frames. The tween ends with it and, as with a plain kill, its
    // completion does not run.
    object.destroy();
    frames(100);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, AValueTweenDiesWithItsOwnerAndNeverWritesAgain) {
    Object& other = scene.createObject("other");
    Gauge& owner = other.addComponent<Gauge>();
    int writes = 0, done = 0;
    TweenHandle h = tween::fromTo(&owner, 0.0f, 1.0f, 1.0f, [&](float) { ++writes; }).onComplete([&] { ++done; });
    frames(10);
    int before = writes;
    // Takes the owner away along with its whole scene. The setter captures only the counter, so a
    // late write would show as a higher count. The 100 frames below outlast the 50 the tween had
    // left.
    world.unloadScene(scene);
    Scene& next = world.createScene("next", 2);
    next.createObject("x");
    frames(100);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(h.active());
}

// All three end in frame 30. The first and third share a target while the second has another, so
// the order follows the making of the tweens and is not grouped by target.
TEST_F(TweenTest, CompletionsRunInCreationOrderWithinAFrame) {
    std::vector<std::string> order;
    Object& b = scene.createObject("b");
    tween::move(object, {1, 0, 0}, 0.5f).onComplete([&] { order.push_back("first"); });
    tween::move(b, {1, 0, 0}, 0.5f).onComplete([&] { order.push_back("second"); });
    tween::rotate(object, {0, 10, 0}, 0.5f).onComplete([&] { order.push_back("third"); });
    frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TweenTest, CompletionsMayMakeAndKillTweensAndDestroyObjects) {
    Object& victim = scene.createObject("victim");
    Object& doomed = scene.createObject("doomed");
    int chained = 0, victimDone = 0;
    TweenHandle victimTween = tween::move(victim, {9, 0, 0}, 2.0f).onComplete([&] { ++victimDone; });
    tween::move(doomed, {1, 0, 0}, 3.0f);
    tween::move(object, {1, 0, 0}, 0.5f).onComplete([&] {
        victimTween.kill();
        doomed.destroy();
        // Enough new tweens to move the runner's storage while it iterates.
        for (int i = 0; i < 64; ++i) tween::move(object, {2, 0, 0}, 0.5f).onComplete([&] { ++chained; });
    });
    // In frame 30 the completion has run. The count is the 64 new tweens alone: the one that ended
    // is no longer counted, and none of the new ones has finished.
    frames(30);
    EXPECT_EQ(tween::count(object), 64u);
    // The new tweens start counting in the frame after the one they were made in, so their 0.5 s
    // ends in frame 60, all 64 together.
    frames(30);
    EXPECT_EQ(chained, 64);
    EXPECT_EQ(victimDone, 0);
    EXPECT_EQ(object.transform().position(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, ASetterMayKillItsOwnTween) {
    TweenHandle h;
    int writes = 0;
    // The handle is declared first and captured by reference, so by the time a frame calls the
    // setter it holds this tween. The kill comes from inside the tween's own write, and the runner
    // must not write or go on with it after that.
    h = tween::fromTo(&gauge, 0.0f, 1.0f, 1.0f, [&](float) {
        ++writes;
        h.kill();
    });
    frames(10);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(h.active());
}

TEST_F(TweenTest, ACompletionMayUnloadTheSceneOfOtherTweens) {
    Object& other = scene.createObject("other");
    // Both tweens are due in frame 30, and this one, made first, completes first. It unloads the
    // scene holding both targets, so the runner must notice within the same frame that the later
    // tween is dead and leave its completion out.
    tween::move(other, {1, 0, 0}, 0.5f).onComplete([this] { world.unloadScene(scene); });
    TweenHandle later = tween::move(object, {1, 0, 0}, 0.5f).onComplete([] { ADD_FAILURE(); });
    frames(30);
    EXPECT_FALSE(later.active());
}
