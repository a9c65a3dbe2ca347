// Animators playing small controllers and clips written into a scratch asset folder: triggers
// and their transitions, clip ends, direct plays, unknown names, root motion, clip events on
// the simulated clock, pausing by disabling, bad files, the file cache and the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "tests/kit/TestFolder.h"

using namespace engine;

namespace {

// Plays small JSON controllers through a real world, frame by frame, and checks the state name,
// the normalized time, the poses and the calls that come out. The fixture writes the shared clips
// and controller into a scratch folder, then makeAnimator builds a small object tree around an
// animator and adds it to the scene. Tests steer that animator with play and setTrigger, move time
// on with run or single frames, and read the results back. Clip events land in a recording
// component on the parent object, reached through crewOf. Files have to be written before the
// animator that names them joins the scene.
constexpr float kStep = 1.0f / 64;  // exact in binary, so clip times land on frame edges

// Stands for game code that offers operations to clip events; records when each was called.
class Stagehand : public Component {
    ENGINE_COMPONENT(Stagehand)
public:
    // With no offers given, call refuses every operation, which is how a component that must be
    // passed over is made.
    explicit Stagehand(std::vector<std::string> offers = {}) : offers_(std::move(offers)) {}
    struct Call {
        std::string operation;
        double time;
    };
    std::vector<Call> calls;
    // Returning false tells the caller that the operation is not offered here. An accepted call is
    // stamped with the world's simulated time, so tests can tell in which frame an event fired.
    bool call(std::string_view operation) override {
        if (std::find(offers_.begin(), offers_.end(), operation) == offers_.end()) return false;
        calls.push_back({std::string(operation), world().time().time});
        return true;
    }

private:
    std::vector<std::string> offers_;
};

class AnimatorTest : public ::testing::Test {
protected:
    // Runs before each test body, so the asset root already points at the scratch folder when the
    // first animator asks for its controller.
    void SetUp() override {
        folder = testkit::freshFolder("assets");
        std::filesystem::create_directories(folder / "anim");
        Assets::setRoot(folder.string());
        write("anim/idle.json", R"({"length": 1, "loop": true})");
        // The root moves one unit along z in half a second, so z grows by 2 per second: after 0.25
        // s it stands at 0.5.
        write("anim/walk.json", R"({"length": 0.5, "loop": true,
            "parts": [{"path": "", "position": [{"t": 0, "value": [0, 0, 0]}, {"t": 0.5, "value": [0, 0, 1]}]}]})");
        // No "loop" key here, and the tests rely on this clip ending after half a second with the
        // arm turned to -90 degrees about x.
        write("anim/angry.json", R"({"length": 0.5,
            "parts": [{"path": "Arm", "rotation": [{"t": 0, "value": [0, 0, 0]}, {"t": 0.5, "value": [-90, 0, 0]}]}]})");
        // Angry and YoureFIRED share one clip and differ only in having an end state. Clapping
        // reuses the looping walk clip at double speed with looping switched off, and Sit has no
        // clip. The Walk transition lists no "from", so it applies in any state, while Angry is
        // reachable by trigger only from Walk and Clapping.
        write("anim/crew.json", R"({
            "defaultState": "Idle",
            "states": [
                {"name": "Idle", "clip": "anim/idle.json"},
                {"name": "Walk", "clip": "anim/walk.json"},
                {"name": "Angry", "clip": "anim/angry.json", "onEnd": "Idle"},
                {"name": "YoureFIRED", "clip": "anim/angry.json"},
                {"name": "Clapping", "clip": "anim/walk.json", "speed": 2, "loop": false},
                {"name": "Sit"}
            ],
            "transitions": [
                {"trigger": "Walk", "to": "Walk"},
                {"trigger": "Angry", "from": ["Walk", "Clapping"], "to": "Angry"}
            ]})");
    }
    // The root goes back to "assets" first, so it does not keep naming a folder that is about to
    // be deleted.
    void TearDown() override {
        Assets::setRoot("assets");
        std::filesystem::remove_all(folder);
    }

    void write(const std::string& path, std::string_view text) { std::ofstream(folder / path) << text; }

    // /Crew (offers "HandOver") / Body (the animator, beside a component offering nothing) / Arm
    Animator& makeAnimator(const std::string& controller = "anim/crew.json", const char* name = "Crew") {
        auto crew = Object::create(name);
        crew->addComponent<Stagehand>(std::vector<std::string>{"HandOver", "Step"});
        Object& body = crew->addChild(Object::create("Body"));
        body.addComponent<Stagehand>();
        body.addChild(Object::create("Arm"));
        auto& animator = body.addComponent<Animator>();
        animator.controller = controller;
        scene.addRoot(std::move(crew));
        return animator;
    }
    // Rounds to the nearest whole number of frames, so a quotient slightly under an integer does
    // not lose one. For example, 0.25 s gives 16 frames and kStep gives exactly one.
    void run(float seconds) {
        for (int frames = static_cast<int>(seconds / kStep + 0.5f); frames > 0; --frames) world.frame(kStep);
    }

    std::filesystem::path folder;
    World world;
    // Has to stay declared after world, because members are initialized in declaration order and
    // this one is made by it.
    Scene& scene = world.createScene("cabin", 1);
};

// Expects an animator built by makeAnimator, whose object has a parent with a Stagehand; neither
// pointer is checked.
Stagehand& crewOf(Animator& a) { return *a.object().parent()->getComponent<Stagehand>(); }

TEST_F(AnimatorTest, ATriggerFiresItsTransitionFromAnyStateOrOnlyFromTheListedStates) {
    struct Case {
        const char* from;
        const char* trigger;
        const char* expected;
    };
    // The Angry rows show the "from" list at work: Idle and Sit are not in it, so the state stays
    // as it was, while Walk and Clapping let it through. Walk also fires from Sit, a state with no
    // clip to advance.
    const Case cases[] = {
        {"Idle", "Walk", "Walk"},  {"Sit", "Walk", "Walk"}, {"Walk", "Angry", "Angry"},
        {"Idle", "Angry", "Idle"}, {"Sit", "Angry", "Sit"}, {"Clapping", "Angry", "Angry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " + " + c.trigger);
        // A new tree for each row, so a trigger left unused by one case cannot leak into the next.
        Animator& a = makeAnimator();
        a.play(c.from);
        a.setTrigger(c.trigger);
        EXPECT_EQ(a.currentStateName(), c.from);  // triggers act at the next advance
        world.frame(kStep);
        EXPECT_EQ(a.currentStateName(), c.expected);
    }
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesItAndThenIsGone) {
    Animator& a = makeAnimator();
    a.setTrigger("Angry");  // no transition from Idle
    run(0.25f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.setTrigger("Walk");
    // Both triggers are set now, but this frame takes only the step to Walk. Angry has to wait for
    // the next frame, when Walk is the current state.
    world.frame(kStep);
    EXPECT_EQ(a.currentStateName(), "Walk");
    world.frame(kStep);
    EXPECT_EQ(a.currentStateName(), "Angry");  // the waiting trigger, now from a listed state
    // One second outlasts the half-second clip, so Angry ends and its onEnd leads back to Idle.
    run(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.play("Walk");
    // Sixteen frames in a state that accepts Angry would show a trigger that had not been cleared.
    run(0.25f);
    EXPECT_EQ(a.currentStateName(), "Walk");  // "Angry" was used up
}

TEST_F(AnimatorTest, ANonLoopingClipGoesToItsEndStateWhenItEndsOrHoldsItsLastPose) {
    Animator& a = makeAnimator();
    Object& arm = *a.object().findChild("Arm");
    a.play("Angry");
    run(0.25f);
    EXPECT_EQ(a.currentStateName(), "Angry");
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5f);
    // The second quarter second brings the clip time to exactly 0.5, its length, so the change to
    // Idle happens in this very frame and Idle still stands at its start.
    run(0.25f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_NEAR(a.normalizedTime(), 0, 1e-5f);

    a.play("YoureFIRED");  // the same clip with no end state
    // Four times the clip's length: the normalized time stops at 1 instead of counting on, and the
    // arm keeps the last key's rotation.
    run(2);
    EXPECT_EQ(a.currentStateName(), "YoureFIRED");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1);
    EXPECT_TRUE(arm.transform().localRotation().approximately(Quat::euler(-90, 0, 0)));
}

TEST_F(AnimatorTest, StateSpeedAndLoopOverrideChangeHowTheClipPlays) {
    Animator& a = makeAnimator();
    a.play("Walk");
    run(1.25f);
    // Normalized time counts completed loops as well as the fraction: 1.25 s over a 0.5 s clip is
    // 2.5, not 0.5.
    EXPECT_NEAR(a.normalizedTime(), 2.5f, 1e-5f);  // loops as its clip says
    a.play("Clapping");                            // the same clip at twice the speed, not looping
    // At speed 2, 0.125 s advances the clip by 0.25 s, half its length. The further second would
    // pass the end several times, so holding at 1 proves that the state's "loop": false wins over
    // the clip's true.
    run(0.125f);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5f);
    run(1);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1);
}

TEST_F(AnimatorTest, AnUnknownTriggerOrStateIsReportedOnceAndChangesNothing) {
    MemoryLogSink log;
    ScopedLogSink attach(log);
    Animator& a = makeAnimator();
    // Three rounds of two unknown names make six bad requests, yet the log must hold just one line
    // per name.
    for (int i = 0; i < 3; ++i) {
        a.setTrigger("Dance");
        a.play("Flying");
        world.frame(kStep);
    }
    EXPECT_EQ(a.currentStateName(), "Idle");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.contains("\"Dance\""));
    EXPECT_TRUE(log.contains("\"Flying\""));
    EXPECT_TRUE(log.contains("/Crew/Body"));

    // What has been reported is remembered per animator: the same unknown trigger on a second one
    // adds a third line, and does so at the call, before any frame runs.
    Animator& other = makeAnimator("anim/crew.json", "Bystander");  // its own reports
    other.setTrigger("Dance");
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(AnimatorTest, RootMotionDecidesWhetherTheRootKeysMoveTheObjectItself) {
    struct Case {
        bool rootMotion;
        float expectedZ;
    };
    // With root motion the keys set the position outright: 0.25 s into a move of 2 units per
    // second gives 0.5, not 7.5. Without it the object stays at the 7 it was placed at.
    for (Case c : {Case{true, 0.5f}, Case{false, 7}}) {
        SCOPED_TRACE(c.rootMotion ? "root motion on" : "root motion off");
        write("anim/reach.json", R"({"length": 1, "parts": [
            {"path": "", "position": [{"t": 0, "value": [0, 0, 0]}, {"t": 1, "value": [0, 0, 2]}]},
            {"path": "Arm", "scale": [{"t": 0, "value": [1, 1, 1]}, {"t": 1, "value": [3, 1, 1]}]}]})");
        write("anim/hand.json", R"({"states": [{"name": "Reach", "clip": "anim/reach.json"}]})");
        Animator& a = makeAnimator("anim/hand.json");
        a.applyRootMotion = c.rootMotion;
        a.transform().setLocalPosition({0, 0, 7});
        run(0.25f);
        EXPECT_NEAR(a.transform().localPosition().z, c.expectedZ, 1e-5f);
        // The arm's keys apply in both cases, since only the root's are subject to the switch: a
        // quarter of the way from 1 to 3 is 1.5.
        EXPECT_NEAR(a.object().findChild("Arm")->transform().localScale().x, 1.5f, 1e-5f);
    }
}

TEST_F(AnimatorTest, AClipEventCallsTheOperationOnTheNearestParentOfferingItAtItsTime) {
    write("anim/arrive.json", R"({"length": 1, "events": [{"t": 0.5, "operation": "HandOver"}]})");
    write("anim/passenger.json", R"({"states": [{"name": "Arrive", "clip": "anim/arrive.json"}]})");
    // A grandparent that offers the operation too must not get it.
    auto cabin = Object::create("Cabin");
    auto& grandparent = cabin->addComponent<Stagehand>(std::vector<std::string>{"HandOver"});
    scene.addRoot(std::move(cabin));
    Animator& a = makeAnimator("anim/passenger.json");
    // makeAnimator adds Crew as a root, so it is moved under Cabin afterwards. The chain upwards
    // is then Body, Crew, Cabin, with the operation offered by the last two.
    a.object().parent()->setParent(scene.find("/Cabin"));

    // Thirty-two frames bring the clip to exactly 0.5, where the event sits, and it has not fired
    // yet. It is called in the next frame, the one that plays on from that moment, hence the extra
    // kStep in the expected time.
    run(0.5f);
    EXPECT_TRUE(crewOf(a).calls.empty());
    world.frame(kStep);
    ASSERT_EQ(crewOf(a).calls.size(), 1u);
    EXPECT_EQ(crewOf(a).calls[0].operation, "HandOver");
    EXPECT_NEAR(crewOf(a).calls[0].time, 0.5 + kStep, 1e-9);
    run(2);
    EXPECT_EQ(crewOf(a).calls.size(), 1u);  // once: the clip does not loop
    EXPECT_TRUE(grandparent.calls.empty());
    EXPECT_TRUE(a.object().getComponent<Stagehand>()->calls.empty());
}

TEST_F(AnimatorTest, EventsOfALoopingClipFireOncePerLoopAtStartMiddleAndEnd) {
    // The events are listed out of time order on purpose for the check on calls[1] below, which
    // expects the step at 0 first and the one at 0.125 second.
    write("anim/steps.json", R"({"length": 0.25, "loop": true, "events": [
        {"t": 0.25, "operation": "HandOver"}, {"t": 0, "operation": "Step"}, {"t": 0.125, "operation": "Step"}]})");
    write("anim/stroll.json", R"({"states": [{"name": "Stroll", "clip": "anim/steps.json"}]})");
    Animator& a = makeAnimator("anim/stroll.json");
    run(1);
    int steps = 0, ends = 0;
    for (auto& c : crewOf(a).calls) (c.operation == "Step" ? steps : ends)++;
    EXPECT_EQ(steps, 8);  // at 0 and 0.125 of each of four loops
    // The fourth end falls exactly on the last frame and is counted, so an event at the clip's end
    // fires in the frame that reaches it. The start of a fifth loop at the same moment is not,
    // which keeps the steps at 8.
    EXPECT_EQ(ends, 4);
    EXPECT_NEAR(crewOf(a).calls[1].time, 0.125 + kStep, 1e-9);
}

TEST_F(AnimatorTest, AFrameCrossingMorePassesThanItCanPlayThroughSkipsThemAndEnds) {
    write("anim/blink.json", R"({"length": 0.01, "loop": true, "events": [{"t": 0.005, "operation": "Step"}]})");
    write("anim/blinker.json", R"({"states": [{"name": "Blink", "clip": "anim/blink.json", "speed": 100}]})");
    Animator& a = makeAnimator("anim/blinker.json");
    // One frame is played first, and the checks below compare differences, so they do not depend
    // on how the first frame begins.
    run(kStep);
    // A reference, not a copy, so its size grows as later frames add calls.
    const std::vector<Stagehand::Call>& calls = crewOf(a).calls;
    std::size_t played = calls.size();
    float passes = a.normalizedTime();

    world.frame(kStep);  // 1.5625 clip seconds: 156 passes and a quarter, each one's event called
    // The frame runs from about pass 156.25 to 312.5. The event sits at half of each pass, so the
    // last one lies right on the frame's edge and rounding may count it or not.
    EXPECT_NEAR(static_cast<double>(calls.size() - played), 156, 1);
    EXPECT_NEAR(a.normalizedTime() - passes, 156.25f, 1e-2f);

    played = calls.size();
    passes = a.normalizedTime();
    world.frame(100);  // a million passes: skipped, events and all, landing where play would
    EXPECT_EQ(calls.size(), played);
    // 100 s at speed 100 is 10000 clip seconds, or a million passes of 0.01 s. Floats of that size
    // are spaced 1/16 apart, so the tolerance is wide.
    EXPECT_NEAR(a.normalizedTime() - passes, 1e6f, 1);

    world.frame(1e30f);  // a frame of any length ends
    played = calls.size();
    run(kStep);  // and play goes on from there, pass by pass
    // A frame of 156.25 passes holds at least 156 events wherever it begins; the bound leaves one
    // for rounding.
    EXPECT_GE(calls.size() - played, 155u);
    EXPECT_EQ(a.currentStateName(), "Blink");
}

TEST_F(AnimatorTest, AnEventNobodyOffersIsReportedOnceAndPlayGoesOn) {
    write("anim/wave.json", R"({"length": 0.25, "loop": true, "events": [{"t": 0.1, "operation": "Wave"}]})");
    write("anim/waver.json", R"({"states": [{"name": "Wave", "clip": "anim/wave.json"}]})");
    MemoryLogSink log;
    ScopedLogSink attach(log);
    Animator& a = makeAnimator("anim/waver.json");
    run(1);
    // Four loops reach the event four times, but the missing operation is logged once, and the
    // clip still completes its four passes.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("\"Wave\""));
    EXPECT_NEAR(a.normalizedTime(), 4, 1e-5f);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsStillAndKeepsItsTriggers) {
    Animator& a = makeAnimator();
    a.play("Walk");
    run(0.25f);
    a.setEnabled(false);
    // A trigger set while disabled is kept, not dropped: it fires in the first frame after
    // enabling, from the Walk state that was held at 0.5 all along.
    a.setTrigger("Angry");
    Vec3 pose = a.transform().localPosition();
    run(1);
    EXPECT_EQ(a.currentStateName(), "Walk");
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5f);
    EXPECT_EQ(a.transform().localPosition(), pose);
    a.setEnabled(true);
    world.frame(kStep);
    EXPECT_EQ(a.currentStateName(), "Angry");
}

TEST_F(AnimatorTest, ABadFileIsReportedOnceWithTheFileAndTheProblemAndTheAnimatorDoesNothing) {
    struct Case {
        const char* name;
        const char* controllerText;  // nullptr: no file at all
        const char* clipText;        // nullptr: no clip file
        const char* problem;
    };
    // Each case has files of its own, since every file is read only once.
    const Case cases[] = {
        {"missing", nullptr, nullptr, "cannot be read"},
        {"not JSON", R"({"states": [)", nullptr, "syntax error"},
        {"unknown state in a transition",
         R"({"states": [{"name": "A"}], "transitions": [{"trigger": "Go", "to": "B"}]})", nullptr, "\"B\""},
        {"missing clip", R"({"states": [{"name": "A", "clip": "anim/clip3.json"}]})", nullptr,
         "anim/clip3.json: cannot be read"},
        {"bad clip", R"({"states": [{"name": "A", "clip": "anim/clip4.json"}]})", R"({"length": -1})",
         "anim/clip4.json: the clip: length must be from 0.01 to 600, not -1"},
        {"end state after a looping clip", R"({"states": [{"name": "A", "clip": "anim/clip5.json", "onEnd": "A"}]})",
         R"({"length": 1, "loop": true})", "state \"A\": onEnd needs a clip that ends, but it loops"},
    };
    for (int n = 0; n < static_cast<int>(std::size(cases)); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        // The row's index becomes part of the file names, and the controllers in the table spell
        // out clip3, clip4 and clip5 to match. Moving or inserting a row means renaming those
        // clips.
        std::string path = "anim/controller" + std::to_string(n) + ".json";
        if (c.controllerText) write(path, c.controllerText);
        if (c.clipText) write("anim/clip" + std::to_string(n) + ".json", c.clipText);
        MemoryLogSink log;
        ScopedLogSink attach(log);
        Animator& a = makeAnimator(path);
        // A second animator on the same file fails too but must add no log line, so a bad file is
        // reported once for both. The setTrigger and play calls on an animator without a
        // controller must stay silent as well.
        Animator& b = makeAnimator(path, "Bystander");
        a.setTrigger("Go");
        a.play("A");
        run(0.5f);
        for (Animator* each : {&a, &b}) {
            EXPECT_FALSE(each->hasController());
            EXPECT_EQ(each->currentStateName(), "");
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_TRUE(log.contains(path)) << log.lines[0].message;
        EXPECT_TRUE(log.contains(c.problem)) << log.lines[0].message;
    }
}

TEST_F(AnimatorTest, EachControllerAndClipFileIsReadOnlyOnce) {
    Animator& first = makeAnimator();
    std::filesystem::remove_all(folder / "anim");  // later animators must not need the files
    Animator& second = makeAnimator("anim/crew.json", "Bystander");
    EXPECT_TRUE(first.hasController());
    EXPECT_TRUE(second.hasController());
    // The first animator never played Walk, so this also shows that a controller's clips are read
    // along with it and not when a state is first entered.
    second.play("Walk");
    run(0.25f);
    EXPECT_NEAR(second.transform().localPosition().z, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, AnAnimatorPlacedInactiveHasItsFilesReadWithTheScene) {
    auto level = std::make_unique<Scene>("level", 2);
    Object& passenger = level->createObject("Passenger");
    passenger.setActive(false);
    passenger.addComponent<Animator>().controller = "anim/crew.json";
    world.addScene(std::move(level), false);
    // The passenger is still inactive here, so success below means that adding the scene read the
    // files without waiting for the object to be activated.
    std::filesystem::remove_all(folder / "anim");  // walking in later must not need the files

    passenger.setActive(true);
    run(kStep);
    Animator& animator = *passenger.getComponent<Animator>();
    EXPECT_TRUE(animator.hasController());
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ABadFileNamedInALoadedSceneFailsTheLoadNamingObjectFieldAndProblem) {
    write("anim/blur.json", R"({"length": 1e-30, "loop": true})");
    write("anim/rush.json", R"({"states": [{"name": "Rush", "clip": "anim/idle.json", "speed": 1e30}]})");
    write("anim/blurred.json", R"({"states": [{"name": "Blur", "clip": "anim/blur.json"}]})");
    // The first controller is wrong itself; the second is well formed but names a clip that is
    // not. In that case the message has to point at the clip's file, although the field at fault
    // is still Animator.controller.
    const std::pair<const char*, const char*> cases[] = {
        {"anim/rush.json", "anim/rush.json: states[0]: speed must be from 0 to 100, not 1e+30"},
        {"anim/blurred.json", "anim/blur.json: the clip: length must be from 0.01 to 600, not 1e-30"},
    };
    MemoryLogSink log;
    ScopedLogSink attach(log);
    for (auto [controller, problem] : cases) {
        auto level = std::make_unique<Scene>("level", 2);
        Object& passenger = level->createObject("Passenger");
        passenger.setActive(false);
        passenger.addComponent<Animator>().controller = controller;
        world.addScene(std::move(level), false);
        std::string error = world.takeLoadError();
        EXPECT_NE(error.find("scene \"level\": /Passenger: Animator.controller: "), std::string::npos) << error;
        EXPECT_NE(error.find(problem), std::string::npos) << error;
    }
    // Taking the error also clears it: a later scene without animators must not inherit the
    // previous failure.
    world.addScene(std::make_unique<Scene>("calm", 3), false);
    EXPECT_EQ(world.takeLoadError(), "");
}

TEST_F(AnimatorTest, TriggersAndDirectPlaysAreTracedWithTheAnimatedObjectsPath) {
    Animator& a = makeAnimator();
    // Capturing starts after the animator is set up, so the three lines come from the three calls
    // below. No frame runs, which shows that tracing happens at the call, even for a trigger the
    // controller does not know.
    TraceCapture capture;
    a.setTrigger("Walk");
    a.play("Clapping");
    a.setTrigger("Nobody");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("event":"anim","path":"/Crew/Body","trigger":"Walk")"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("event":"anim","path":"/Crew/Body","state":"Clapping")"), std::string::npos);
    EXPECT_NE(lines[2].find(R"("trigger":"Nobody")"), std::string::npos);
}

}  // namespace
