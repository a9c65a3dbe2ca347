// The real boarding scene, in-process: what its data must hold for the level to play (seats,
// labels, passengers, the attendant's views and hands, the door, the pass-check volume), and
// whole plays by the bot through the real input path, timed on the simulated clock.
#include "tests/game/BoardingTestKit.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/look/Outline.h"
#include "engine/look/WorldText.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneDump.h"
#include "engine/view/Camera.h"
#include "game/autoplay/Autoplay.h"
#include "game/boarding/AirPlane.h"
#include "game/boarding/HandMove.h"
#include "game/boarding/Player.h"
#include "game/boarding/Ticket.h"
#include "game/boarding/TicketManager.h"
#include "game/boarding/TicketTextManager.h"
#include "game/level/LevelManager.h"

using namespace engine;
using Quorvane::Games::Managers::LevelManager;
using Quorvane::Games::Managers::UIManager;

namespace {

// Index into the build list. The boot scene is first at 0, so the boarding scene is the next
// entry; moving it in the list means changing this number too.
constexpr int kBoardingScene = 1;

// Every test starts with the shipped scene loaded and one step run. A test that tries several
// seeds repeats this itself, in this order: freshWorld, then the seed, then loadBoarding, so that
// whatever the scene draws while it loads comes from that seed.
class BoardingSceneTest : public BoardingTest {
protected:
    void SetUp() override { loadBoarding(); }
    void loadBoarding() {
        std::string error;
        // On a repeated call this assignment destroys the previous list, which the previous world
        // was given by bare pointer; the callers therefore make a fresh world first.
        buildList = BuildList::open(templates, error);
        ASSERT_TRUE(buildList) << error;
        world->setSceneSource(buildList.get());
        auto scene = buildList->build(kBoardingScene, error);
        ASSERT_TRUE(scene) << error;
        world->addScene(std::move(scene));
        // One step runs before any test looks at the scene, so the checks see it after its first
        // frame and not as merely built.
        run(kStep);
    }
    // The tap layers as a mask; the dump lists them by number, given no layer names.
    std::uint32_t tapMask() {
        // Each listed layer number sets one bit: layers 6 and 8 would give 64 + 256 = 320. A seat
        // is tappable when the bit of its own layer is in this mask.
        const auto dump = SceneDump::component(*InputManager::Instance());
        std::uint32_t mask = 0;
        for (int layer : dump["_layerMask"]) mask |= 1u << layer;
        return mask;
    }
    // Whether a controller file offers every one of these triggers.
    static bool offers(const std::string& controller, std::initializer_list<const char*> names) {
        // Static, so a single library serves all calls and outlives the world of each test.
        static AnimationLibrary library;
        const AnimatorController* c = library.controller(controller);
        // A controller that can't be had counts as offering nothing, so a wrong file name fails
        // the caller's check instead of being dereferenced.
        if (!c) return false;
        for (const char* name : names)
            if (c->findTrigger(name) < 0) return false;
        return true;
    }
    // Plays with the bot until a result panel opens (or `limit` game seconds pass).
    void play(bool win, double limit = 120) {
        // Reaching the limit is no failure here: the function just returns, and the caller notices
        // through the missing panel in the trace. The limit counts from the current time, so it
        // holds for a world that has already run.
        Autoplay bot(win);
        UIManager& ui = *UIManager::Instance();
        double end = world->time().time + limit;
        while (world->time().time < end && !ui.isContinue && !ui.isRetry) {
            // The bot acts before the frame is stepped, so its input is there for that same frame
            // to handle.
            bot.beforeFrame(*world);
            world->frame(kStep);
        }
    }
    // Once the last passenger sits: four seats are taken and none is left lit up, as each
    // passenger's first seat contact was with its own seat.
    void expectFourSeatsTakenAndNoneLit() {
        // play() stops on the frame a panel opens, when the last passenger may still be on the way
        // to its seat; these seconds let it arrive.
        run(3.0);
        std::vector<TargetArmChair*> seats;
        world->findAll(seats);
        int taken = 0;
        for (TargetArmChair* seat : seats) {
            // A chosen seat is moved to layer 0, so the layer alone tells that it is taken. The
            // comparison adds 1 or 0.
            taken += seat->object().layer() == 0;
            EXPECT_TRUE(seat->object().getComponent<Outline>()->eraseRenderer) << seat->object().path();
        }
        EXPECT_EQ(taken, 4);
    }
    // The times come in trace order, so times(...)[3] is the fourth match. A line without the key
    // reads as an empty string and is passed over; the key must name a text field, because value()
    // throws when the stored type differs.
    std::vector<double> times(const std::string& event, const std::string& key, const std::string& value) {
        std::vector<double> out;
        for (const auto& line : traced(event))
            if (line.value(key, "") == value) out.push_back(line["t"].get<double>());
        return out;
    }

    // Owns the scene source that the world only points at, so it has to stay alive while the world
    // may still load scenes.
    std::unique_ptr<BuildList> buildList;
};

}  // namespace

// Equal counts, ids within range and as many different ids as labels together prove a one-to-one
// match. With six seats and six labels, two seats sharing id 3 would leave five ids and fail.
TEST_F(BoardingSceneTest, EverySelectableSeatIsTappableWalkableHighlightableAndNamedByItsLabel) {
    std::vector<TargetArmChair*> seats;
    world->findAll(seats);
    const auto& labels = TicketManager::Instance()->_tickets;
    EXPECT_GE(labels.size(), 6u);
    ASSERT_EQ(seats.size(), labels.size()) << "one seat per label";
    std::uint32_t mask = tapMask();
    EXPECT_EQ(mask & 1u, 0u) << "layer 0, where chosen seats go, is outside the tap layers";
    std::set<int> ids;
    // Different z values are counted as rows, apart for x above 0 and for the rest. The floats are
    // compared exactly, so seats meant to share a row need the same z to the last digit.
    std::map<bool, std::set<float>> rowsBySide;
    for (TargetArmChair* seat : seats) {
        Object& o = seat->object();
        EXPECT_TRUE(o.compareTag("ArmChair")) << o.path();
        EXPECT_NE(mask & (1u << o.layer()), 0u) << o.path();
        EXPECT_TRUE(o.getComponent<BoxCollider>()) << o.path();
        ASSERT_TRUE(o.getComponent<NavObstacle>()) << o.path();
        EXPECT_TRUE(o.getComponent<NavObstacle>()->enabled()) << o.path();
        ASSERT_TRUE(o.getComponent<Outline>()) << o.path();
        EXPECT_TRUE(o.getComponent<Outline>()->eraseRenderer) << o.path();
        EXPECT_TRUE(o.child(1)) << o.path() << " has no seat point";
        // These two checks are fatal because the id indexes the label list further down.
        ASSERT_GE(seat->ticketId, 0);
        ASSERT_LT(seat->ticketId, static_cast<int>(labels.size()));
        ids.insert(seat->ticketId);
        WorldText* sign = o.findInSubtree<WorldText>();
        ASSERT_TRUE(sign) << o.path();
        EXPECT_EQ(sign->text(), labels[static_cast<std::size_t>(seat->ticketId)]) << o.path();
        rowsBySide[o.transform().position().x > 0].insert(o.transform().position().z);
    }
    EXPECT_EQ(ids.size(), labels.size()) << "each label on one seat";
    EXPECT_GE(rowsBySide[false].size(), 3u);
    EXPECT_GE(rowsBySide[true].size(), 3u);
}

TEST_F(BoardingSceneTest, ThePassengersWaitBehindTheDoorReadyToWalkTouchSeatsAndHandOverTheirPasses) {
    auto* queue = CharacterManager::Instance();
    ASSERT_TRUE(queue);
    Object& parent = *queue->characterParent;
    EXPECT_GE(parent.childCount(), 6u);
    // The passengers are inactive at load, yet all their parts are checked, since any of them may
    // be dealt into a play.
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        Object& p = *parent.child(i);
        EXPECT_FALSE(p.activeSelf()) << p.path();
        EXPECT_TRUE(p.compareTag("Character")) << p.path();
        EXPECT_TRUE(p.getComponent<NavAgent>()) << p.path();
        ASSERT_TRUE(p.getComponent<BoxCollider>()) << p.path();
        EXPECT_TRUE(p.getComponent<BoxCollider>()->isTrigger) << p.path();
        ASSERT_TRUE(p.getComponent<Rigidbody>()) << p.path();
        EXPECT_TRUE(p.getComponent<Rigidbody>()->isKinematic()) << p.path();
        auto& walker = *p.getComponent<CharacterMove>();
        ASSERT_TRUE(walker.startTransform && walker.turnTransform) << p.path();
        EXPECT_GE(walker.startTransform->transform().position().length(), 1.2f) << "pass check too near the origin";
        EXPECT_FALSE(walker.happyEmoji.empty() || walker.angryEmoji.empty()) << p.path();
        auto* ticket = p.getComponent<Ticket>();
        ASSERT_TRUE(ticket && ticket->ticket) << p.path();
        Animator* model = p.child(0)->getComponent<Animator>();
        ASSERT_TRUE(model) << p.path();
        // The model with its Animator is the first child, not the passenger object itself;
        // reordering the children in the scene breaks this.
        EXPECT_TRUE(offers(model->controller, {"Walk", "Disarmed", "Clap", "Angry", "Sitting"})) << p.path();
    }
    EXPECT_TRUE(queue->_ticketTextManager);
    EXPECT_TRUE(offers(component<AirPlane>("/CabinDoor").doorAnimator->controller, {"DoorOpen", "DoorClose"}));
    // Fewer than the six or more passengers waiting, so a play uses only some of them. The winning
    // play's four right verdicts and four taken seats rest on this number.
    EXPECT_EQ(component<LevelManager>("/LevelManager").characterTotalCount, 4);
}

TEST_F(BoardingSceneTest, TheAttendantHasAQueueViewAboveTheMainOneThreeRowViewpointsAndHandsHoldingItsPass) {
    auto& player = *world->findFirst<Player>();
    Object& queueView = *player.object().child(0);
    // Inactive at load, so Camera::main() below still finds the view carried by the attendant,
    // which the queue view must outrank in priority.
    EXPECT_FALSE(queueView.activeSelf());
    Camera* queueCamera = queueView.getComponent<Camera>();
    ASSERT_TRUE(queueCamera);
    Camera* mainCamera = Camera::main();
    ASSERT_TRUE(mainCamera);
    EXPECT_TRUE(mainCamera->object().isDescendantOf(player.object())) << "the view follows the attendant";
    EXPECT_GT(queueCamera->priority, mainCamera->priority);
    EXPECT_EQ(player.targetTransform.size(), 3u);

    auto& hands = *world->findFirst<HandMove>();
    EXPECT_TRUE(hands.target);
    // Compares identity, not content: two equal-looking pass objects would let one be hidden while
    // the other stayed in the hand.
    EXPECT_EQ(hands.ticket.get(), player.ticket.get()) << "one pass object held up and hidden";
    ASSERT_TRUE(hands.ticket01);
    ASSERT_EQ(hands.handsAnim.size(), 2u);
    // True and False are the trigger names that the play tests count as right and wrong verdicts.
    EXPECT_TRUE(offers(hands.handsAnim[0]->controller, {"True", "False", "Left"}));
    EXPECT_TRUE(offers(hands.handsAnim[1]->controller, {"Right", "Destroy", "Idle"}));
    auto& texts = *world->findFirst<TicketTextManager>();
    // The texts must hang under the pass they belong to in order to move and hide with it: name
    // and number under the one, the fake pair under the other.
    EXPECT_TRUE(texts.nameMesh->object().isDescendantOf(*hands.ticket));
    EXPECT_TRUE(texts.numberMesh->object().isDescendantOf(*hands.ticket));
    EXPECT_TRUE(texts.fakename->object().isDescendantOf(*hands.ticket01));
    EXPECT_TRUE(texts.fakenumber->object().isDescendantOf(*hands.ticket01));
}

TEST_F(BoardingSceneTest, AWonLevelShowsTheSuccessPanelTwoAndAHalfSecondsAfterTheFourthRightVerdictAndStoresLevelTwo) {
    // Set explicitly, so that the 2 read back later can only come from the win.
    settings->set("Level", 1);
    play(true);
    std::vector<double> verdicts = times("anim", "trigger", "True");
    std::vector<double> panels = times("panel", "name", "success");
    // Fatal, because the fourth verdict is indexed next. A fourth verdict at 40.0 s, for example,
    // needs the panel at 42.5 s, within a millisecond.
    ASSERT_EQ(verdicts.size(), 4u);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_NEAR(panels[0] - verdicts[3], 2.5, 1e-3);
    EXPECT_EQ(settings->get("Level", 0), 2);
    EXPECT_TRUE(at("/Confetti").activeSelf());
    EXPECT_EQ(triggers("/Crew", "Happy"), 1);
    EXPECT_TRUE(times("anim", "trigger", "False").empty());
    EXPECT_EQ(TicketManager::Instance()->_ticketId.size(), 4u);

    // Each passenger touched its own seat first, on its way past the others.
    expectFourSeatsTakenAndNoneLit();
}

// The success panel opens over the cabin the player has just filled: from the panel on, while
// the last passengers sit down, the view never turns back to the empty doorway.
TEST_F(BoardingSceneTest, AWonLevelsResultShowsOverTheSeatedPassengersNotTheDoorway) {
    for (std::uint64_t seed : {2u, 3u, 4u, 5u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        freshWorld();
        world->random().setSeed(seed);
        loadBoarding();
        play(true);
        ASSERT_EQ(times("panel", "name", "success").size(), 1u);
        // Runs 480 frames past the panel, eight seconds at sixty a second. The view is checked
        // before each step, so the frame on which the panel opened is covered as well.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            Camera* view = Camera::main();
            ASSERT_TRUE(view);
            ASSERT_EQ(view->object().name(), "MainCamera") << "at " << world->time().time << " s";
            world->frame(kStep);
        }
    }
}

TEST_F(BoardingSceneTest, ALostLevelBringsTheCrewOverAndShowsTheFailPanelFourSecondsLaterWithTheDoorLeftOpen) {
    settings->set("Level", 1);
    play(false);
    std::vector<double> crewWalks = triggerTimes("/Crew", "Walk");
    std::vector<double> panels = times("panel", "name", "fail");
    ASSERT_EQ(crewWalks.size(), 1u);
    ASSERT_EQ(panels.size(), 1u);
    // Both times count from the crew's Walk trigger: a walk at 20 s means Angry at 23 s and the
    // panel at 24 s.
    EXPECT_NEAR(panels[0] - crewWalks[0], 4.0, 1e-3);
    expectTimes(triggerTimes("/Crew", "Angry"), {crewWalks[0] + 3.0}, "crew arrives");
    EXPECT_EQ(settings->get("Level", 0), 1);
    EXPECT_EQ(triggers("/CabinDoor/Panel", "DoorClose"), 0);
    // A single wrong verdict is enough to end the level.
    EXPECT_EQ(times("anim", "trigger", "False").size(), 1u);
    EXPECT_TRUE(times("panel", "name", "success").empty());
    EXPECT_EQ(passengersIn(), 1);
}

TEST_F(BoardingSceneTest, TheBotWinsWhicheverPassengersAndLabelsTheSeedDeals) {
    // The panel check is not fatal, so one losing seed is reported by number and the others still
    // run.
    for (std::uint64_t seed : {2u, 3u, 4u}) {
        freshWorld();
        world->random().setSeed(seed);
        loadBoarding();
        play(true);
        EXPECT_EQ(times("panel", "name", "success").size(), 1u) << "seed " << seed;
        expectFourSeatsTakenAndNoneLit();
    }
}

TEST_F(BoardingSceneTest, ASecondSeatTappedWhileTheAttendantWalksBackIsIgnored) {
    // Starts the level by a direct call; the seat taps are the input this test is about.
    UIManager::Instance()->TapToStart();
    ASSERT_GT(untilTheGateOpens(), 0);
    CharacterMove& passenger = waiting();
    TargetArmChair& right = seatLabelled(passenger.ticketId);
    // The other seat of the same row is in view too.
    TargetArmChair& other = seatLabelled(passenger.ticketId ^ 1);
    tapSeat(right);
    // Long enough for the first choice to take effect, short enough that the attendant is still
    // walking back.
    run(0.3);
    tapSeat(other);
    EXPECT_EQ(right.object().layer(), 0);
    EXPECT_NE(other.object().layer(), 0) << "still free to choose";
    EXPECT_EQ(AirChairManager::Instance()->ticket, passenger.ticketId);
    // The destination is read only once the gate has closed, when the passenger has been sent on
    // its way. Tickets 0 and 1 lead straight to the seat point, while a higher one, such as 4,
    // leads to the turn point first.
    ASSERT_GT(untilTheGateCloses(), 0);
    EXPECT_EQ(passenger.object().getComponent<NavAgent>()->destination(),
              passenger.ticketId < 2 ? seatPointOf(right) : at("/Boarding/TurnPoint").transform().position());
}
