// Reading clip and controller files: what a valid file gives, and the message each kind of
// mistake in a file gets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

using namespace engine;

namespace {

// The rotation keys sit at 0.5 and 1.5 in a clip of length 2, which leaves room on both sides to
// check that the first and last keys are held.
TEST(AnimFilesTest, AClipSamplesItsKeysLinearlyAndHoldsTheEndsOutsideThem) {
    std::string error;
    auto clip = AnimationClip::parse(R"({"length": 2, "loop": true,
        "parts": [{"path": "Arm/Left", "rotation": [{"t": 0.5, "value": [0, 0, 0]}, {"t": 1.5, "value": [0, 400, 0]}],
                   "position": [{"t": 1, "value": [1, 2, 3]}]}],
        "events": [{"t": 1.5, "operation": "B"}, {"t": 0.2, "operation": "A"}]})",
                                     error);
    ASSERT_TRUE(clip) << error;
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->parts.size(), 1u);
    const ClipPart& arm = clip->parts[0];
    EXPECT_EQ(arm.path, "Arm/Left");
    // A part may leave out tracks; one that the file does not mention has no keys, so it can be
    // told from a track that holds a value.
    EXPECT_FALSE(arm.scale.keyed());
    EXPECT_EQ(arm.rotation.sample(0), (Vec3{0, 0, 0}));
    // Time 1 is halfway between the keys, so the angle is 0 + (400 - 0) / 2 = 200. Blending
    // orientations instead would take 400 for 40 degrees and end up at 20.
    EXPECT_EQ(arm.rotation.sample(1), (Vec3{0, 200, 0}));  // per angle, past a full turn
    EXPECT_EQ(arm.rotation.sample(2), (Vec3{0, 400, 0}));
    // A single key at time 1 holds for the whole clip, also before its own time.
    EXPECT_EQ(arm.position.sample(0.3f), (Vec3{1, 2, 3}));
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].operation, "A");  // put in time order
}

// Sorting by time has to be stable: C, D and E all stand at time 1 and must keep the order of the
// file, as code run by one event may rely on the one before it.
TEST(AnimFilesTest, EventsGoInTimeOrderAndThoseAtOneTimeInTheOrderOfTheFile) {
    std::string error;
    auto clip = AnimationClip::parse(R"({"length": 2, "events": [
        {"t": 1, "operation": "C"}, {"t": 0.5, "operation": "A"}, {"t": 1, "operation": "D"},
        {"t": 0.5, "sound": "B"}, {"t": 1, "operation": "E"}, {"t": 0, "operation": "Start"}]})",
                                     error);
    ASSERT_TRUE(clip) << error;
    std::vector<std::string> names;
    // An event here names either an operation or a sound, so whichever is filled serves as its
    // name. Both kinds share one time order: the sound B follows the operation A at 0.5.
    for (const ClipEvent& e : clip->events) names.push_back(e.operation.empty() ? e.sound : e.operation);
    EXPECT_EQ(names, (std::vector<std::string>{"Start", "A", "B", "C", "D", "E"}));
}

// Equal keys may be answered without blending, but the result has to be the same to the last bit,
// including the sign of zero.
TEST(AnimFilesTest, APartHeldStillSamplesItsOneValueAsBlendingTheKeysWould) {
    std::string error;
    auto clip = AnimationClip::parse(R"({"length": 2,
        "parts": [{"path": "Seat", "rotation": [{"t": 0.5, "value": [10, 0, 5]}, {"t": 1.5, "value": [10, 0, 5]}],
                   "position": [{"t": 0.5, "value": [-0.0, 1, 0]}, {"t": 1.5, "value": [-0.0, 1, 0]}]}]})",
                                     error);
    ASSERT_TRUE(clip) << error;
    const ClipPart& seat = clip->parts[0];
    // The times fall before, on, between, on and after the keys; the comparison is exact, with no
    // tolerance.
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) EXPECT_EQ(seat.rotation.sample(t), (Vec3{10, 0, 5})) << t;
    // -0 blended with itself comes out +0 between the keys; the ends hold the keys as they are.
    EXPECT_TRUE(std::signbit(seat.position.sample(0.2f).x));
    // Blending as a + (b - a) * s gives -0 - (-0) = +0, and -0 + 0 = +0, so the sign is lost
    // between the keys. signbit is needed because -0 and +0 compare equal.
    EXPECT_FALSE(std::signbit(seat.position.sample(1.0f).x));
    EXPECT_TRUE(std::signbit(seat.position.sample(1.8f).x));
}

TEST(AnimFilesTest, EachMistakeInAClipIsNamedWithItsPlace) {
    // The message is a part of the expected error, not the whole of it, so a case can leave out
    // wording that it is not about.
    struct Case {
        const char* text;
        const char* message;
    };
    // Times pass two checks. Values such as 1e39, beyond the float limit of about 3.4e38, fail the
    // general range ("t must be from"), while 2 passes it but lies outside a clip of length 1
    // ("outside the clip"). A length of 1e-30 is positive and fits a float, so only the lower
    // bound of 0.01 stops it.
    const Case cases[] = {
        {R"({"length": 1,)", "syntax error"},
        {R"([1, 2])", "the clip must be an object"},
        {R"({"loop": true})", "missing field \"length\""},
        {R"({"length": 0})", "the clip: length must be from 0.01 to 600, not 0"},
        {R"({"length": 1e-30, "loop": true})", "the clip: length must be from 0.01 to 600, not 1e-30"},
        {R"({"length": 601})", "the clip: length must be from 0.01 to 600, not 601"},
        {R"({"length": 1, "parts": [{"path": "A", "scale": [{"t": 1e39, "value": [1, 1, 1]}]}]})",
         "parts[0] (\"A\"): scale key 0: t must be from"},
        {R"({"length": 1, "events": [{"t": -1e300, "operation": "Go"}]})", "events[0]: t must be from"},
        {R"({"length": 1, "lenght": 2})", "unknown field \"lenght\""},
        {R"({"length": 1, "loop": 1})", "loop must be true or false"},
        {R"({"length": 1, "parts": [{"position": []}]})", "parts[0]: missing field \"path\""},
        {R"({"length": 1, "parts": [{"path": "A", "position": []}]})", "parts[0] (\"A\"): position has no keys"},
        {R"({"length": 1, "parts": [{"path": "A", "scale": [{"t": 0, "value": [1, 1]}]}]})",
         "parts[0] (\"A\"): scale key 0: value must be a list of three numbers"},
        {R"({"length": 1, "parts": [{"path": "A", "scale": [{"t": 2, "value": [1, 1, 1]}]}]})",
         "scale key 0: time 2.000000 is outside the clip"},
        {R"({"length": 1, "parts": [{"path": "A", "position": [{"t": 0.5, "value": [0, 0, 0]},
                                                               {"t": 0.2, "value": [0, 0, 0]}]}]})",
         "position key 1: keys must be in time order"},
        {R"({"length": 1, "parts": [{"path": "A"}, {"path": "A"}]})", "parts[1] (\"A\"): this part is listed twice"},
        {R"({"length": 1, "events": [{"t": 0.5, "operation": ""}]})", "events[0]: operation is empty"},
        {R"({"length": 1, "events": [{"t": 0.5, "sound": ""}]})", "events[0]: sound is empty"},
        {R"({"length": 1, "events": [{"t": 0.5}]})", "events[0]: names no operation and no sound"},
        {R"({"length": 1, "events": [{"t": -1, "operation": "Go"}]})", "events[0]: time -1.000000 is outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case, so a message left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(AnimationClip::parse(c.text, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Names in the file become indices into the lists: states are numbered in file order (Walk 0, Idle
// 1, Angry 2) and triggers by first use.
TEST(AnimFilesTest, AControllerNamesItsStatesTriggersAndTransitions) {
    std::string error;
    auto c = AnimatorController::parse(R"({"defaultState": "Idle",
        "states": [{"name": "Walk", "clip": "anim/walk.json", "speed": 1.5},
                   {"name": "Idle"},
                   {"name": "Angry", "clip": "anim/angry.json", "loop": false, "onEnd": "Idle"}],
        "transitions": [{"trigger": "Walk", "to": "Walk"},
                        {"trigger": "Angry", "from": ["Walk", "Idle"], "to": "Angry"},
                        {"trigger": "Walk", "from": ["Angry"], "to": "Idle"}]})",
                                       error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->defaultState, 1);
    EXPECT_EQ(c->states[0].speed, 1.5f);
    // A state that does not mention loop keeps the field empty, so the clip's own setting can be
    // told from an explicit false.
    EXPECT_FALSE(c->states[0].loop.has_value());
    // An empty optional does not equal false, so this also proves that the value was set.
    EXPECT_EQ(c->states[2].loop, false);
    EXPECT_EQ(c->states[2].onEnd, 1);
    // "Walk" is used by two transitions but listed once, and the third transition points back to
    // index 0.
    EXPECT_EQ(c->triggers, (std::vector<std::string>{"Walk", "Angry"}));
    ASSERT_EQ(c->transitions.size(), 3u);
    // No "from" in the file becomes an empty list, which stands for any state.
    EXPECT_TRUE(c->transitions[0].from.empty());
    // The indices follow the order in the transition's own list: Walk is 0 and Idle is 1.
    EXPECT_EQ(c->transitions[1].from, (std::vector<int>{0, 1}));
    EXPECT_EQ(c->transitions[2].trigger, 0);

    auto firstIsDefault = AnimatorController::parse(R"({"states": [{"name": "Only"}]})", error);
    ASSERT_TRUE(firstIsDefault);
    // With no defaultState given, the first state is the one to start in.
    EXPECT_EQ(firstIsDefault->defaultState, 0);
}

TEST(AnimFilesTest, EachMistakeInAControllerIsNamedWithItsPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // An empty "from" list is refused because the parsed form uses an empty list for any state;
    // let through, it would mean the opposite of what it says. An onEnd on a state without a clip
    // is refused too, since nothing there could end. Unknown fields are errors, so a misspelt name
    // cannot be passed over in silence.
    const Case cases[] = {
        {R"({"states": [{"name": "A"}])", "syntax error"},
        {R"({})", "missing field \"states\""},
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]: a state \"A\" is already listed"},
        {R"({"states": [{"name": ""}]})", "states[0]: name is empty"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "states[0]: speed must be from 0 to 100, not -1"},
        {R"({"states": [{"name": "A", "speed": 1e30}]})", "states[0]: speed must be from 0 to 100, not 1e+30"},
        {R"({"states": [{"name": "A", "next": "B"}]})", "states[0]: unknown field \"next\""},
        {R"({"states": [{"name": "A", "clip": "a.json", "onEnd": "B"}]})", "onEnd names no state: \"B\""},
        {R"({"states": [{"name": "A", "onEnd": "A"}]})", "states[0] (\"A\"): onEnd needs a clip that ends"},
        {R"({"defaultState": "B", "states": [{"name": "A"}]})", "defaultState names no state: \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})", "transitions[0]: missing field \"trigger\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"trigger": "Go"}]})", "transitions[0]: missing field \"to\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"trigger": "Go", "to": "A", "from": "A"}]})",
         "transitions[0]: from must be a list"},
        {R"({"states": [{"name": "A"}], "transitions": [{"trigger": "Go", "to": "A", "from": ["B"]}]})",
         "from names no state: \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"trigger": "Go", "to": "A", "from": []}]})",
         "from lists no state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // A refused controller yields no object at all, so callers cannot go on with one that is
        // half read.
        EXPECT_FALSE(AnimatorController::parse(c.text, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
