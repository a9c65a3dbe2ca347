// Timed sequences: waits on the simulated clock, next-frame waits, several per component,
// stopping with the owner's object (deactivated, destroyed, unloaded) for good.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/flow/Sequence.h"

using namespace engine;

namespace {

// Steps a world in fixed frames and checks in which frame each coroutine sequence resumes, and
// that its coroutine frame is destroyed once its owner can no longer run it. Actors supply the
// coroutines and record log entries and frame numbers, while FrameGuard reports the destruction. A
// sequence runs inside startSequence up to its first await; after that it moves on only in the
// Sequences phase of world.frame, which comes after the components' updates. Several tests turn on
// that order.
constexpr float kStep = 1.0f / 60;

// The count is 1 during the first frame after the world is made, so the expected numbers below
// equal the number of frames stepped so far.
std::uint64_t frameNow() { return engine::world().time().frameCount; }

// Sets a flag when the coroutine frame holding it is destroyed. As a parameter it lives in the
// frame from the start; as a local, from the point the body reaches it.
struct FrameGuard {
    bool* destroyed;
    explicit FrameGuard(bool* d) : destroyed(d) {}
    // The source gives up its pointer, so only the last holder sets the flag. Without this, the
    // temporary passed as a coroutine argument would report destruction as soon as it had been
    // moved into the coroutine frame.
    FrameGuard(FrameGuard&& o) noexcept : destroyed(std::exchange(o.destroyed, nullptr)) {}
    ~FrameGuard() {
        if (destroyed) *destroyed = true;
    }
};

class Actor : public Component {
    ENGINE_COMPONENT(Actor)
public:
    std::vector<std::string> log;
    std::vector<std::uint64_t> resumedAt;
    bool frameDestroyed = false;
    std::function<void(Actor&)> onUpdateAction;

    // The guard is a local, so the flag can only be set if the body was entered. As a member
    // coroutine this keeps using the Actor through its this pointer after each wait, so it must
    // not resume once the Actor is freed.
    Sequence waitThenMark(double seconds) {
        FrameGuard guard{&frameDestroyed};
        log.push_back("begin");
        co_await waitSeconds(seconds);
        resumedAt.push_back(frameNow());
        log.push_back("end");
    }

    // The label is taken by value because parameters are copied into the coroutine frame. A
    // reference to a caller's temporary would dangle after the first suspension.
    Sequence everyFrame(std::string label, int times) {
        for (int i = 0; i < times; ++i) {
            co_await nextFrame();
            resumedAt.push_back(frameNow());
            log.push_back(label);
        }
    }

    Sequence tagged(std::string label, double seconds) {
        co_await waitSeconds(seconds);
        log.push_back(label + "@" + std::to_string(frameNow()));
    }

protected:
    void onUpdate() override {
        if (onUpdateAction) {
            // Taken out before the call so that it runs once, and so that the action may install a
            // new one for the next update. The explicit null is needed because a moved-from
            // std::function has an unspecified value.
            auto action = std::move(onUpdateAction);
            onUpdateAction = nullptr;
            action(*this);
        }
    }
};

class SequenceTest : public ::testing::Test {
protected:
    World world;
    // These references are initialised in declaration order, each from the one before, so the
    // order of the members matters. They dangle once a test destroys the object or unloads the
    // scene.
    Scene& scene = world.createScene("level", 1);
    Object& object = scene.createObject("actor");
    Actor& actor = object.addComponent<Actor>();

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
};

}  // namespace

TEST_F(SequenceTest, StartingRunsUpToTheFirstAwaitAtOnce) {
    startSequence(actor, actor.waitThenMark(1.0));
    EXPECT_EQ(actor.log, (std::vector<std::string>{"begin"}));
}

TEST_F(SequenceTest, OneAndAHalfSecondsAtASixtiethStepResumeAtFrameNinetyNotEightyNine) {
    SequenceHandle h = startSequence(actor, actor.waitThenMark(1.5));
    // After 89 steps about 1.483 s have passed, and the 90th reaches 1.5 s. A wait ends in the
    // first frame whose running total is no longer short of the time asked for.
    frames(89);
    EXPECT_TRUE(actor.resumedAt.empty());
    EXPECT_TRUE(h.running());
    frames(1);
    EXPECT_EQ(actor.resumedAt, (std::vector<std::uint64_t>{90}));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(actor.frameDestroyed);
}

TEST_F(SequenceTest, AWaitBegunDuringAFrameCountsOnlyTheFramesAfterIt) {
    frames(9);
    actor.onUpdateAction = [](Actor& a) { startSequence(a, a.waitThenMark(0.5)); };
    frames(1);  // frame 10 starts it in its update, before that frame's Sequences phase
    // The 0.5 s wait takes 30 steps. Counted from frame 11 they end at frame 40; had frame 10's
    // own step been counted, the sequence would have resumed at 39 and the next check would fail.
    frames(29);
    EXPECT_TRUE(actor.resumedAt.empty());
    frames(1);
    EXPECT_EQ(actor.resumedAt, (std::vector<std::uint64_t>{40}));
}

TEST_F(SequenceTest, WaitsAccumulateUnevenSteps) {
    startSequence(actor, actor.waitThenMark(1.0));
    world.frame(0.25f);
    world.frame(0.5f);
    world.frame(0.2f);
    // The three steps add up to 0.95 s, so the wait is still open.
    EXPECT_TRUE(actor.resumedAt.empty());
    world.frame(0.05f);  // 1.0 exactly, as floats summed in double
    EXPECT_EQ(actor.resumedAt, (std::vector<std::uint64_t>{4}));
}

TEST_F(SequenceTest, NextFrameResumesInEachFollowingFrame) {
    startSequence(actor, actor.everyFrame("tick", 3));
    EXPECT_TRUE(actor.resumedAt.empty());
    // The two frames beyond the three loop turns show that nothing resumes after the body has
    // ended.
    frames(5);
    EXPECT_EQ(actor.resumedAt, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(SequenceTest, NextFrameStartedInAnUpdateWaitsForTheNextFrameNotThisOnesSequencePhase) {
    frames(4);
    actor.onUpdateAction = [](Actor& a) { startSequence(a, a.everyFrame("tick", 1)); };
    frames(1);  // frame 5
    // Frame 5's Sequences phase ran after the update that started the sequence, so a runner that
    // resumed every waiting sequence would have recorded 5 here.
    EXPECT_TRUE(actor.resumedAt.empty());
    frames(1);
    EXPECT_EQ(actor.resumedAt, (std::vector<std::uint64_t>{6}));
}

// Even a zero wait suspends: the body does not run on inside startSequence.
TEST_F(SequenceTest, WaitingZeroSecondsIsTheNextFrame) {
    startSequence(actor, actor.waitThenMark(0));
    EXPECT_TRUE(actor.resumedAt.empty());
    frames(1);
    EXPECT_EQ(actor.resumedAt, (std::vector<std::uint64_t>{1}));
}

TEST_F(SequenceTest, SeveralSequencesOnOneComponentRunIndependently) {
    SequenceHandle a = startSequence(actor, actor.tagged("a", 0.5));
    SequenceHandle b = startSequence(actor, actor.tagged("b", 0.25));
    SequenceHandle c = startSequence(actor, actor.tagged("c", 1.0));
    EXPECT_EQ(sequenceRunner().runningCount(actor), 3u);
    // At 60 steps a second b is due at frame 15, a at 30 and c at 60. At frame 20, then, b has
    // finished and a and c are waiting. The 60 further frames pass c's due time, which shows that
    // the stop held.
    frames(20);
    b.stop();  // already done: nothing happens
    c.stop();
    EXPECT_FALSE(c.running());
    EXPECT_TRUE(a.running());
    frames(60);
    EXPECT_EQ(actor.log, (std::vector<std::string>{"b@15", "a@30"}));
    EXPECT_EQ(sequenceRunner().runningCount(actor), 0u);
}

TEST_F(SequenceTest, StoppingAllOfAComponentLeavesOtherComponentsAlone) {
    Actor& other = scene.createObject("other").addComponent<Actor>();
    startSequence(actor, actor.tagged("a", 0.5));
    startSequence(actor, actor.tagged("b", 0.5));
    startSequence(other, other.tagged("o", 0.5));
    stopSequences(actor);
    frames(60);
    EXPECT_TRUE(actor.log.empty());
    EXPECT_EQ(other.log, (std::vector<std::string>{"o@30"}));
}

TEST_F(SequenceTest, DueSequencesResumeInStartOrder) {
    Actor& other = scene.createObject("other").addComponent<Actor>();
    std::vector<std::string> order;
    auto note = [](std::vector<std::string>& out, std::string label) -> Sequence {
        co_await nextFrame();
        out.push_back(label);
    };
    // The owners alternate, so the expected order can only come from one start order across
    // components; resuming component by component would put "third" next to "first".
    startSequence(other, note(order, "first"));
    startSequence(actor, note(order, "second"));
    startSequence(other, note(order, "third"));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(SequenceTest, ASequenceOnADeactivatedObjectNeverResumesEvenIfReactivated) {
    SequenceHandle h = startSequence(actor, actor.waitThenMark(0.5));
    frames(10);
    object.setActive(false);
    // Checked before another frame is stepped: deactivation itself ends the sequence and destroys
    // its coroutine frame, so reactivation has nothing left to resume.
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(actor.frameDestroyed);
    object.setActive(true);
    frames(60);
    EXPECT_TRUE(actor.resumedAt.empty());
}

TEST_F(SequenceTest, DeactivatingAParentStopsTheSequencesOfItsChildren) {
    auto child = Object::create("child");
    Actor& inner = child->addComponent<Actor>();
    object.addChild(std::move(child));
    // Due after about 6 frames, well within the 30 stepped below. The parent is switched off and
    // on again before any frame runs, so the stop cannot depend on a later phase noticing it.
    startSequence(inner, inner.waitThenMark(0.1));
    object.setActive(false);
    object.setActive(true);
    frames(30);
    EXPECT_TRUE(inner.resumedAt.empty());
    EXPECT_TRUE(inner.frameDestroyed);
}

TEST_F(SequenceTest, ASequenceOnADestroyedObjectNeverResumes) {
    bool destroyed = false;
    // Kept on the stack because the Actor's own log is freed with its object and could not be read
    // afterwards.
    std::vector<std::string> log;
    auto wait = [](FrameGuard guard, std::vector<std::string>& out) -> Sequence {
        out.push_back("begin");
        co_await waitSeconds(0.5);
        out.push_back("end");
    };
    startSequence(actor, wait(FrameGuard(&destroyed), log));
    frames(10);
    object.destroy();
    frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(sequenceRunner().runningCount(), 0u);
}

TEST_F(SequenceTest, ADueSequenceDoesNotResumeInTheFrameItsObjectIsMarkedForDestruction) {
    Actor& killer = scene.createObject("killer").addComponent<Actor>();
    std::vector<std::uint64_t> resumedAt;
    auto ticks = [](std::vector<std::uint64_t>& out) -> Sequence {
        // The loop has no exit; it ends only when the coroutine frame is destroyed at an await.
        for (;;) {
            co_await nextFrame();
            out.push_back(frameNow());
        }
    };
    startSequence(actor, ticks(resumedAt));
    frames(2);
    killer.onUpdateAction = [this](Actor&) { object.destroy(); };
    frames(1);  // the object is marked in the update phase, before the Sequences phase
    frames(2);
    EXPECT_EQ(resumedAt, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(SequenceTest, ASequenceInAnUnloadedSceneNeverResumes) {
    bool destroyed = false;
    auto wait = [](bool* flag) -> Sequence {
        FrameGuard guard{flag};
        co_await waitSeconds(0.5);
        ADD_FAILURE() << "resumed after its scene was unloaded";
    };
    startSequence(actor, wait(&destroyed));
    frames(5);
    world.unloadScene(scene);
    EXPECT_TRUE(destroyed);
    Scene& next = world.createScene("next", 2);
    // Gives the world a live component to update while time runs far past the old 0.5 s wait. From
    // the unload on, the fixture's scene, object and actor must not be touched.
    next.createObject("someone").addComponent<Actor>();
    frames(60);
    EXPECT_EQ(sequenceRunner().runningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceMayDeactivateItsOwnObjectAndIsDestroyedAtItsNextAwait) {
    auto selfDeactivate = [](Actor& a) -> Sequence {
        FrameGuard guard{&a.frameDestroyed};
        co_await nextFrame();
        // The coroutine is executing here, so its frame cannot be destroyed yet. Destruction waits
        // until the body suspends again, which is why the next line still logs and the flag is set
        // by the end of the same frame.
        a.object().setActive(false);
        a.log.push_back("after deactivate");  // runs on to the next await
        co_await nextFrame();
        a.log.push_back("never");
    };
    startSequence(actor, selfDeactivate(actor));
    frames(1);
    EXPECT_EQ(actor.log, (std::vector<std::string>{"after deactivate"}));
    EXPECT_TRUE(actor.frameDestroyed);
    object.setActive(true);
    frames(5);
    EXPECT_EQ(actor.log, (std::vector<std::string>{"after deactivate"}));
}

TEST_F(SequenceTest, ASequenceMayDeactivateItsObjectBeforeItsFirstAwait) {
    auto early = [](Actor& a) -> Sequence {
        FrameGuard guard{&a.frameDestroyed};
        a.object().setActive(false);
        co_await nextFrame();
        a.log.push_back("never");
    };
    // The deactivation happens while startSequence is still running the body, so the handle comes
    // back already stopped and the guard has fired before any frame is stepped.
    SequenceHandle h = startSequence(actor, early(actor));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(actor.frameDestroyed);
    object.setActive(true);
    frames(3);
    EXPECT_TRUE(actor.log.empty());
}

TEST_F(SequenceTest, ASequenceMayStartOthersThatRunAtOnceUpToTheirFirstAwait) {
    auto inner = [](Actor& a, std::string label) -> Sequence {
        a.log.push_back(label + " start");
        co_await nextFrame();
        a.log.push_back(label + " resumed");
    };
    // A lambda's captures live in the closure, not in the coroutine frame. This closure must
    // therefore outlive the last use of inner, which comes after the first resume.
    auto outer = [inner](Actor& a) -> Sequence {
        a.log.push_back("outer start");
        startSequence(a, inner(a, "inner"));
        a.log.push_back("outer after start");
        co_await nextFrame();
        a.log.push_back("outer resumed");
        startSequence(a, inner(a, "late"));  // started in the Sequences phase: due next frame
    };
    startSequence(actor, outer(actor));
    EXPECT_EQ(actor.log, (std::vector<std::string>{"outer start", "inner start", "outer after start"}));
    frames(1);
    // In frame 1 outer resumes first because it was started first, and "late start" is logged from
    // inside that resume. Then inner, already waiting, takes its turn. The late sequence waits for
    // frame 2.
    EXPECT_EQ(actor.log, (std::vector<std::string>{"outer start", "inner start", "outer after start", "outer resumed",
                                                   "late start", "inner resumed"}));
    frames(1);
    EXPECT_EQ(actor.log.back(), "late resumed");
}

TEST_F(SequenceTest, ASequenceMayDestroyAnotherSequencesObjectWhileBothWait) {
    Actor& victim = scene.createObject("victim").addComponent<Actor>();
    // Started before the unloading sequence, so it is still waiting for later frames when the
    // unload removes it in the middle of the Sequences phase.
    startSequence(victim, victim.everyFrame("victim", 10));
    auto unloadLater = [](Scene& s) -> Sequence {
        co_await nextFrame();
        engine::world().unloadScene(s);  // frees this sequence's own object too
        co_await nextFrame();
        ADD_FAILURE() << "resumed after its scene was freed";
    };
    startSequence(actor, unloadLater(scene));
    frames(3);
    EXPECT_EQ(sequenceRunner().runningCount(), 0u);
}

// The guard is a parameter so that the destruction of the coroutine frame is seen even when the
// body never runs, as the tests below need.
static auto guardedWait = [](FrameGuard guard, std::vector<std::string>& log) -> Sequence {
    log.push_back("begin");
    co_await nextFrame();
    log.push_back("end");
};

TEST_F(SequenceTest, StartingOnAnInactiveObjectDoesNothing) {
    object.setActive(false);
    bool destroyed = false;
    SequenceHandle h = startSequence(actor, guardedWait(FrameGuard(&destroyed), actor.log));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(actor.log.empty());
    // The log is empty, so the body was never entered, but the coroutine frame had already been
    // allocated by the call and had to be freed.
    EXPECT_TRUE(destroyed);
}

TEST_F(SequenceTest, ASequenceThatNeverWaitsEndsAtOnce) {
    auto quick = [](Actor& a) -> Sequence {
        a.log.push_back("done");
        // With no await in the body, this statement is what makes the lambda a coroutine.
        co_return;
    };
    SequenceHandle h = startSequence(actor, quick(actor));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(actor.log, (std::vector<std::string>{"done"}));
}

TEST_F(SequenceTest, ASequenceThatIsNeverStartedIsFreedUnrun) {
    bool destroyed = false;
    {
        Sequence s = guardedWait(FrameGuard(&destroyed), actor.log);
        // The move passes on ownership of the coroutine frame and leaves s empty, so the frame is
        // destroyed once, when moved leaves the scope.
        Sequence moved = std::move(s);
        EXPECT_FALSE(s);
        EXPECT_TRUE(moved);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(actor.log.empty());
    EXPECT_TRUE(destroyed);
}
