// The attendant's boarding steps in the small cabin: the opening, the tap gate around the row
// viewpoint, the return to the pass check after a choice, and no next passenger after a wrong
// seat. Taps go through the pointer, cast from the attendant's own view.
#include "tests/game/BoardingTestKit.h"

#include "engine/view/Camera.h"
#include "game/boarding/Player.h"
#include "game/level/LevelManager.h"

using namespace engine;
using Quorvane::Games::Managers::LevelManager;
using Quorvane::Games::Managers::UIManager;

namespace {

// Loads the small cabin for each test and follows the attendant through it: the start, the walk to
// a row viewpoint where the tap gate opens, the choice, and the way back to the pass check. The
// tests step game time by frames, then read scene positions, the gate flag and the traced animator
// triggers. The pointers kept here belong to the world that SetUp filled, so a test that called
// freshCabin would leave them dangling.
class BoardingAttendantTest : public BoardingTest {
protected:
    void SetUp() override {
        load(kSmallCabin);
        attendant = &at("/Attendant");
        player = attendant->getComponent<Player>();
        // Taken by position, so the queue camera has to stay the attendant's first child.
        queueCamera = attendant->child(0);
        view = attendant->findChild("MainCamera")->getComponent<Camera>();
        // Copied before the start is tapped, so that the return can be compared with it exactly.
        passCheck = attendant->transform().position();
    }
    // A tap on the seat where the attendant's view shows it, whichever camera renders.
    void tapInView(const TargetArmChair& seat) {
        Vec3 p = view->worldToScreenPoint(seatPointOf(seat));
        tapAt({p.x, p.y});
    }
    // The right hand's Destroy trigger stands for a choice that got through, so a dropped tap
    // leaves this count unchanged.
    int choicesHandedOn() const { return triggers("/Attendant/Hands/HandR", "Destroy"); }
    bool gateOpen() const { return InputManager::Instance()->isActive; }

    Object* attendant = nullptr;
    Player* player = nullptr;
    Object* queueCamera = nullptr;
    Camera* view = nullptr;
    Vec3 passCheck;
};

}  // namespace

TEST_F(BoardingAttendantTest, TheStartShowsTheQueueAndOpensTheDoorAfterOnePointTwoSeconds) {
    EXPECT_FALSE(queueCamera->activeSelf());
    UIManager::Instance()->TapToStart();
    double startedAt = world->time().time;
    EXPECT_TRUE(queueCamera->activeSelf());
    run(kStep);
    EXPECT_EQ(Camera::main(), queueCamera->getComponent<Camera>());
    EXPECT_FALSE(gateOpen());
    run(1.5);
    // Exactly one time is expected, so a second opening within the 1.5 seconds would fail as well.
    expectTimes(triggerTimes("/Door/Panel", "DoorOpen"), {startedAt + 1.2}, "door");
}

TEST_F(BoardingAttendantTest, NoTapIsReadFromTheStartUntilTheAttendantStandsAtTheRowViewpoint) {
    UIManager::Instance()->TapToStart();
    // A tap every tenth of a second on a seat, where the attendant's view shows it then.
    for (int frame = 0; !gateOpen() && frame < 900; ++frame) {
        Vec3 seat = view->worldToScreenPoint(seatPointOf(seatLabelled(0)));
        // Pressed on frames 0, 6, 12 and so on and released in between, so that these are separate
        // presses and not one long hold.
        if (frame % 6 == 0) world->pointer().mousePress({seat.x, seat.y});
        else
            world->pointer().mouseRelease();
        world->frame(kStep);
    }
    world->pointer().mouseRelease();
    ASSERT_TRUE(gateOpen());
    EXPECT_EQ(choicesHandedOn(), 0);
    EXPECT_EQ(seatLabelled(0).object().layer(), 8);
    // The gate opened with the arrival, a second after the hands held the pass up.
    std::vector<double> held = triggerTimes("/Attendant/Hands/HandL", "Left");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NEAR(world->time().time, held[0] + 1.0, 1e-3);
    int viewpoint = CharacterMove::RowViewpointFor(waiting().ticketId);
    std::string path = "/Viewpoint" + std::to_string(viewpoint);
    EXPECT_EQ(attendant->transform().position(), at(path.c_str()).transform().position());
    EXPECT_FALSE(queueCamera->activeSelf());
    // The kind of tap that was dropped above now counts, which shows that the gate stopped the
    // others and not poor aim.
    tapInView(seatLabelled(0));
    EXPECT_EQ(choicesHandedOn(), 1);
}

TEST_F(BoardingAttendantTest, AfterAChoiceThePassGoesAndTheAttendantIsBackASecondLaterWithTheGateClosed) {
    ASSERT_GT(startUntilTheGateOpens(), 0);
    CharacterMove& passenger = waiting();
    std::string model = passenger.object().path() + "/Model";
    Object& pass = *player->ticket;
    ASSERT_TRUE(pass.activeSelf());
    // Pressed by hand because tapSeat runs two frames, and choseAt has to be the time of the press
    // frame from which the later steps count.
    world->pointer().mousePress(*screenPointOf(seatPointOf(seatLabelled(passenger.ticketId))));
    run(kStep);
    world->pointer().mouseRelease();
    double choseAt = world->time().time;
    expectTimes(triggerTimes("/Attendant/Hands/HandR", "Destroy"), {choseAt}, "let go");

    run(0.25 - kStep);
    EXPECT_TRUE(pass.activeSelf());
    run(kStep);
    EXPECT_FALSE(pass.activeSelf()) << "hidden a quarter second after the choice";
    // With the quarter second already run, this stops one frame short of a full second, the last
    // moment before the return.
    run(0.75 - kStep);
    EXPECT_NE(attendant->transform().position(), passCheck);
    EXPECT_TRUE(gateOpen());
    run(kStep);
    EXPECT_EQ(attendant->transform().position(), passCheck);
    EXPECT_FALSE(gateOpen());
    expectTimes(triggerTimes(model, "Walk"), {triggerTimes(model, "Walk").front(), choseAt + 1.0}, "sent to the seat");
    // A different seat, with label 5 wrapping to 0, because the chosen one has left play and would
    // ignore the tap even through an open gate.
    tapInView(seatLabelled((passenger.ticketId + 1) % 6));
    EXPECT_EQ(choicesHandedOn(), 1);
}

TEST_F(BoardingAttendantTest, AfterAWrongSeatNoFurtherPassengerComesAndTheQueueCameraStaysOff) {
    ASSERT_GT(startUntilTheGateOpens(), 0);
    tapSeat(seatLabelled((waiting().ticketId + 1) % 6));
    run(10);
    EXPECT_FALSE(component<LevelManager>("/LevelManager").isLevelState);
    EXPECT_EQ(passengersIn(), 1);
    EXPECT_FALSE(queueCamera->activeSelf());
    EXPECT_EQ(triggers("/Door/Panel", "DoorClose"), 0);
    // Even a camera change asked for directly must not bring in a passenger once the level state
    // is false.
    player->ChangeCamera(1);
    run(1);
    EXPECT_EQ(passengersIn(), 1);
    EXPECT_FALSE(queueCamera->activeSelf());
}

TEST_F(BoardingAttendantTest, TheAttendantWalksToTheViewpointItWasGivenAndOpensTheGateOnArrival) {
    for (int viewpoint : {2, 0, 1}) {
        player->TargetArmChair(viewpoint);
        player->ChangeCamera(0);
        run(1.0 - kStep);
        EXPECT_FALSE(gateOpen()) << viewpoint;
        run(kStep);
        EXPECT_TRUE(gateOpen()) << viewpoint;
        std::string path = "/Viewpoint" + std::to_string(viewpoint);
        EXPECT_EQ(attendant->transform().position(), at(path.c_str()).transform().position()) << viewpoint;
        // No seat is chosen here to close the gate, so it is closed by hand; left open, it would
        // fail the next round's first check.
        InputManager::Instance()->isActive = false;
    }
}
