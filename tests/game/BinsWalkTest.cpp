// The aisle walk on a short aisle of eight real bins: the rhythm of the bins from the start
// tap, the eleven-second walk and the finish camera, the end check at thirteen seconds; and
// the meal level's short hops of the same component.
#include "tests/game/BinsAisle.h"

#include "game/cabin/PlayerMove.h"

using namespace engine;

namespace {

class BinsWalkTest : public BinsAisle {
protected:
    void SetUp() override {
        build(8, R"({"name": "Attendant", "position": [0, 0, 18],
                     "components": [{"type": "PlayerMove", "targetPosition": [0, 0, 4], "finishCameraObject": "/FinishCamera"}]})");
        walk = find("/Attendant").getComponent<PlayerMove>();
        startLevel();
    }
    // Taps each of the first `count` bins shut a moment after it opens.
    void shutAsTheyOpen(int count) {
        for (int i = 0; i < count; ++i) {
            LuggageDoor* bin = doors[static_cast<std::size_t>(i)];
            ASSERT_GE(secondsUntil([bin] { return bin->isDoorState; }, 2), 0) << i;
            run(0.2);
            tap(*bin);
        }
    }
    PlayerMove* walk = nullptr;
};

}  // namespace

TEST_F(BinsWalkTest, SevenBinsOpenHalfASecondInAndEveryOnePointTwoSecondsAfterAndNoEighthEver) {
    std::vector<double> openedAt(doors.size(), -1);
    double rhythmEndedAt = -1;
    while (sinceStart() < 30) {
        world->frame(kStep);
        for (std::size_t i = 0; i < doors.size(); ++i)
            if (doors[i]->isDoorState && openedAt[i] < 0) openedAt[i] = sinceStart();
        if (!walk->isMove && rhythmEndedAt < 0) rhythmEndedAt = sinceStart();
    }
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(openedAt[i], 0.5 + 1.2 * static_cast<double>(i), 1e-6) << i;
    EXPECT_LT(openedAt[7], 0);
    EXPECT_NEAR(rhythmEndedAt, 8.4, 1e-6);
    EXPECT_EQ(walk->TargetValue(), 7);
}

TEST_F(BinsWalkTest, TheWalkGoesStraightToItsTargetInElevenSecondsThenTheFinishCameraComesOn) {
    Object& attendant = walk->object();
    Object& finishCamera = find("/FinishCamera");
    run(5.5 - sinceStart());
    EXPECT_LT(distance(attendant.transform().position(), Vec3{0, 0, 11}), 1e-3f);  // halfway, at an even pace
    double cameraAt = sinceStart() + secondsUntil([&] { return finishCamera.activeSelf(); });
    EXPECT_NEAR(cameraAt, 11.0, 1e-6);
    EXPECT_LT(distance(attendant.transform().position(), walk->targetPosition), 1e-5f);
}

TEST_F(BinsWalkTest, TheBinsAreJudgedThirteenSecondsInEvenWhenEveryOneWasShutLongBefore) {
    shutAsTheyOpen(walk->stages);
    EXPECT_LT(sinceStart(), 9.0);
    Object& touchInput = find("/TouchInput");
    EXPECT_NEAR(sinceStart() + secondsUntil([&] { return !touchInput.activeSelf(); }), 13.0, 1e-6);
    EXPECT_TRUE(find("/Confetti").activeSelf());
}

TEST_F(BinsWalkTest, ABinShutAMomentBeforeTheEndCheckCountsAsShut) {
    shutAsTheyOpen(walk->stages - 1);  // the last one stays open until the walk is over
    run(12.9 - sinceStart());
    ASSERT_TRUE(doors[6]->isDoorState);
    tap(*doors[6]);
    run(6);
    EXPECT_TRUE(ui->isContinue);
    EXPECT_FALSE(traced(R"("event":"bin_spill")"));
}

namespace {

// The same walk with its rhythm set in its scene entry instead of left at the shipped values.
class BinsWalkFromDataTest : public BinsAisle {
protected:
    void SetUp() override {
        build(8, R"({"name": "Attendant", "position": [0, 0, 18],
                     "components": [{"type": "PlayerMove", "targetPosition": [0, 0, 4], "finishCameraObject": "/FinishCamera",
                                     "walkSeconds": 6, "stages": 3, "beforeOpen": 0.25, "afterOpen": 0.5,
                                     "judgeDelay": 1}]})");
        walk = find("/Attendant").getComponent<PlayerMove>();
        startLevel();
    }
    PlayerMove* walk = nullptr;
};

}  // namespace

TEST_F(BinsWalkFromDataTest, TheRhythmTheWalkAndTheEndCheckFollowTheScenesTimings) {
    std::vector<double> openedAt(doors.size(), -1);
    double cameraAt = -1;
    Object& finishCamera = find("/FinishCamera");
    Object& touchInput = find("/TouchInput");
    while (touchInput.activeSelf() && sinceStart() < 30) {
        world->frame(kStep);
        for (std::size_t i = 0; i < doors.size(); ++i)
            if (doors[i]->isDoorState && openedAt[i] < 0) {
                openedAt[i] = sinceStart();
                run(0.1);
                tap(*doors[i]);
            }
        if (finishCamera.activeSelf() && cameraAt < 0) cameraAt = sinceStart();
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(openedAt[i], 0.25 + 0.75 * static_cast<double>(i), 1e-6) << i;
    EXPECT_LT(openedAt[3], 0);
    EXPECT_NEAR(cameraAt, 6.0, 1e-6);
    EXPECT_NEAR(sinceStart(), 7.0, 1e-6);
}

namespace {

// The meal level's use of the walk: an object that hops to the grab point and back.
class BinsHopTest : public GameTest {
protected:
    void SetUp() override {
        level();
        Object& holder = world->activeScene()->createObject("Holder");
        holder.transform().setPosition({0, 1, 0});
        hop = &holder.addComponent<PlayerMove>();
        hop->targetPosition = {0, 1.4f, -0.5f};
        run(kStep);
    }
    Vec3 at() const { return hop->transform().position(); }
    PlayerMove* hop = nullptr;
};

}  // namespace

TEST_F(BinsHopTest, AGrabHopsToTheTargetInAFifthOfASecondAndOutsideAWalkTheLetGoStaysThere) {
    hop->Move();
    EXPECT_NEAR(secondsUntil([&] { return distance(at(), hop->targetPosition) < 1e-5f; }), 0.2, 1e-6);
    hop->FirstPositionMove();
    run(1);
    EXPECT_LT(distance(at(), hop->targetPosition), 1e-5f);
}

TEST_F(BinsHopTest, DuringAWalkTheLetGoHopsBackToWhereItStarted) {
    hop->MovePlayer();
    run(1);
    hop->FirstPositionMove();
    EXPECT_NEAR(secondsUntil([&] { return distance(at(), Vec3{0, 1, 0}) < 1e-5f; }), 0.2, 1e-6);
}
