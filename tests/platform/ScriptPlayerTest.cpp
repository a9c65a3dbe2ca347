// Scripts as a finger plays them: a drag presses on one object, slides straight to the other
// at an even pace and lets go over it; a tap or drag on an object shown past the screen's edge
// is a script error naming its line; bad lines are refused with their line number.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/view/Camera.h"
#include "engine/view/ScreenPoint.h"
#include "platform/headless/ScriptPlayer.h"

using namespace engine;
using platform::InputScript;
using platform::ScriptPlayer;

namespace {

// One frame's length in seconds, given both to the player and to the world so that script time and
// game time advance together.
constexpr float kStep = 1.0f / 60;

// A small scene seen from above: the camera sits ten units up, pitched 90 degrees to face the y =
// 0 plane on which the objects lie. Apple and Tray fall inside the 540 x 960 screen, FarAway
// beside it.
class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() {
        // The edge test expects this very size in its error text, so the two have to change
        // together.
        world.screen() = {540, 960};
        Object& eye = scene.createObject("Camera");
        eye.transform().setPosition({0, 10, 0});
        eye.transform().setEulerAngles({90, 0, 0});
        eye.addComponent<Camera>();
        place("Apple", {-2, 0, -3});
        place("Tray", {2, 0, 4});
        place("FarAway", {40, 0, 0});  // in front of the camera, past the screen's right edge
    }
    void place(const std::string& name, Vec3 at) {
        Object& o = scene.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
    }
    // Both lookups are dereferenced unchecked, so the path must name an object that is in the
    // scene and has a screen point.
    Vec2 screenOf(const char* path) { return *screenPointOf(*platform::findByPath(world, path)); }

    struct Frame {
        bool down, held, up;
        Vec2 at;
    };
    // Plays `text` for `frames` frames and notes the pointer as each frame sees it.
    std::vector<Frame> play(const std::string& text, int frames, std::string& error) {
        auto script = InputScript::parse(text, error);
        EXPECT_TRUE(script) << error;
        ScriptPlayer player(std::move(*script));
        std::vector<Frame> seen;
        for (int i = 0; i < frames; ++i) {
            // The player fills the error and returns false when a command cannot be played. The
            // frames seen up to then are still returned, so the list can be shorter than `frames`.
            if (!player.beforeFrame(world, kStep, error)) break;
            // Read after the script's input and before world.frame(), because the press and
            // release flags last for one frame and are gone once the frame has ended.
            const PointerState& p = world.pointer();
            seen.push_back({p.buttonDown, p.buttonHeld, p.buttonUp, p.position});
            world.frame(kStep);
        }
        return seen;
    }

    World world;
    // Initialised from `world`, so it has to stay declared after it. Both are ready before the
    // constructor's body adds the objects.
    Scene& scene = world.createScene("cabin", 1);
};

}  // namespace

TEST_F(ScriptPlayerTest, ADragPressesOnItsObjectSlidesStraightAndEvenlyAndLetsGoOverTheOther) {
    std::string error;
    auto frames = play("at 0.5 drag-object /Apple to-object /Tray over 0.25\n", 60, error);
    ASSERT_TRUE(error.empty()) << error;
    // Worked out after the play, which is good enough because nothing in this scene moves the
    // camera or the objects.
    Vec2 from = screenOf("/Apple"), to = screenOf("/Tray");
    std::size_t press = 0;
    while (press < frames.size() && !frames[press].down) ++press;
    // Stops here if no press was seen, as the checks below index frames counted from it.
    ASSERT_LT(press, frames.size());
    // Frame i ends at (i + 1) / 60 s, so frame 29 ends at 30 / 60 = 0.5 s: a command plays in the
    // frame whose end reaches its time.
    EXPECT_EQ(press, 29u) << "the first frame that reaches 0.5 s";
    EXPECT_EQ(frames[press].at, from) << "no correction: the press lands on the object itself";
    // 0.25 s of 1/60 s frames: fifteen even steps along the line from one object to the other.
    for (std::size_t k = 1; k <= 15; ++k) {
        const Frame& f = frames[press + k];
        ASSERT_TRUE(f.held) << k;
        // The first frame after the press is already 1/15 of the way, and the fifteenth is at the
        // target with the button still held.
        float share = static_cast<float>(k) / 15;
        EXPECT_NEAR(f.at.x, from.x + (to.x - from.x) * share, 0.01f) << k;
        EXPECT_NEAR(f.at.y, from.y + (to.y - from.y) * share, 0.01f) << k;
    }
    // The release has a frame to itself, one after the slide arrives: 29 + 16 = frame 45 of the 60
    // played.
    const Frame& letGo = frames[press + 16];
    EXPECT_TRUE(letGo.up && !letGo.held);
    EXPECT_EQ(letGo.at, to) << "let go over the target's screen point";
}

TEST_F(ScriptPlayerTest, ATapOrADragOnAnObjectPastTheScreensEdgeIsAnErrorNamingItsLine) {
    const char* scripts[] = {
        "at 0 tap 10 10\n\nat 0.1 tap-object /FarAway\n",
        "at 0 tap 10 10\n# the drag\nat 0.1 drag-object /FarAway to-object /Tray over 0.2\n",
        "at 0 tap 10 10\n\nat 0.1 drag-object /Apple to-object /FarAway over 0.2\n",
    };
    for (const char* text : scripts) {
        std::string error;
        // These scripts parse without complaint; the error comes while playing, since where an
        // object shows depends on the world at that moment.
        auto frames = play(text, 30, error);
        EXPECT_NE(error.find("script line 3: /FarAway shows at "), std::string::npos) << error;
        EXPECT_NE(error.find("outside the 540 x 960 screen"), std::string::npos) << error;
        for (const Frame& f : frames) EXPECT_FALSE(f.down && f.at.x >= 540) << "nothing pressed beside the screen";
    }
}

TEST(InputScriptTest, BadLinesAreRefusedWithTheirLineNumberAndWhatIsWrong) {
    struct Case {
        const char* text;
        // Only the beginning of the message; the player's text may go on after it.
        const char* error;
    };
    const Case table[] = {
        {"at 1 tap 5 5\nat 2 jump\n", "script line 2: unknown command 'jump'"},
        {"at x tap 5 5\n", "script line 1: expected 'at SECONDS COMMAND ...'"},
        {"\n\nat 1 touch-down one 5 5\n", "script line 3: 'touch-down' takes a finger number"},
        {"at 1 touch-up\n", "script line 1: 'touch-up' takes a finger number"},
        {"at 1 resize 0 960\n", "script line 1: 'resize' takes the screen's WIDTH HEIGHT"},
        {"seed -4\n", "script line 1: 'seed' takes a whole number"},
        {"size 540\n", "script line 1: 'size' takes WIDTH HEIGHT"},
        {"settings Level=x\n", "script line 1: 'settings' takes KEY=WHOLE-NUMBER words"},
        {"settings\nsettings Level=2\n", "script line 2: the settings are given twice"},
        {"steps 0.016 3*\n", "script line 1: 'steps' takes frame times"},
        {"steps 2\n", "script line 1: 'steps' takes frame times"},
        {"seed 4 5\n", "script line 1: unexpected '5' at the end"},
        {"walk 3\n", "script line 1: expected 'at SECONDS COMMAND ...' (or a recording's"},
    };
    for (const Case& c : table) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(InputScriptTest, CommandsPlayInTimeOrderAndThoseAtOneTimeInTheOrderOfTheirLines) {
    std::string error;
    auto script = InputScript::parse("at 2 tap 1 1\nat 0.5 press 2 2\nat 2 tap 3 3\nat 0.5 release\n"
                                     "at 1 tap 5 5\nat 2 tap 6 6\n",
                                     error);
    ASSERT_TRUE(script) << error;
    std::vector<int> lines;
    for (const platform::ScriptCommand& c : script->commands()) lines.push_back(c.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 5, 1, 3, 6}));
}

TEST(InputScriptTest, ARecordingsSetupLinesAreReadBesideItsCommands) {
    std::string error;
    auto script = InputScript::parse("# recorded\nseed 42\nsize 780 1688\nsettings FTUE1=1 Level=-3\nsteps 0.5 2*0.25\n"
                                     "at 0.5 touch-down 7 10.5 20\nsteps 0.125\nat 1 touch-cancel 7\n",
                                     error);
    ASSERT_TRUE(script) << error;
    const platform::SessionSetup& setup = script->setup();
    EXPECT_EQ(setup.seed, std::optional<std::uint64_t>(42));
    EXPECT_EQ(setup.size, (std::optional<std::pair<int, int>>({780, 1688})));
    ASSERT_TRUE(setup.settings);
    EXPECT_EQ(*setup.settings, (std::vector<std::pair<std::string, int>>{{"FTUE1", 1}, {"Level", -3}}));
    // "2*0.25" stands for two frames of 0.25 s, and a later `steps` line adds to the list even
    // when commands stand between them: 0.5, then 0.25 twice, then 0.125. These values are exact
    // in binary, so comparing floats for equality is sound.
    EXPECT_EQ(setup.steps, (std::vector<float>{0.5f, 0.25f, 0.25f, 0.125f}));
    ASSERT_EQ(script->commands().size(), 2u);
    EXPECT_EQ(script->commands()[0].kind, platform::ScriptCommand::Kind::TouchDown);
    EXPECT_EQ(script->commands()[0].finger, 7);
    EXPECT_EQ(script->commands()[1].kind, platform::ScriptCommand::Kind::TouchCancel);

    // No settings line and a bare one are different things: the first leaves the optional unset,
    // the second sets it to an empty list.
    auto empty = InputScript::parse("settings\n", error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->setup().settings && empty->setup().settings->empty()) << "a bare line: no settings at all";
    EXPECT_TRUE(InputScript::parse("at 1 tap 5 5\n", error)->setup().empty());
}
