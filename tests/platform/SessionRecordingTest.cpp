// A recorded session replays to the very pointer and screen the game saw, frame by frame:
// mouse clicks within one frame, held drags, several fingers, a tap held over a frame, a
// touch taken away, a resize, frame times that vary. The recording starts with the seed, the
// screen and every stored setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/core/World.h"
#include "engine/settings/Settings.h"
#include "platform/FingerTracker.h"
#include "platform/SessionRecorder.h"
#include "platform/headless/ScriptPlayer.h"
#include "tests/kit/TestFolder.h"

using namespace engine;

namespace {

std::string freshFolder() { return testkit::freshFolder("recording").string(); }

// What a platform does to the pointer before one frame (and to the screen), with the frame's time.
struct Frame {
    float step;
    std::function<void(World&, platform::FingerTracker&)> input;
};

// Puts the screen, button, position and touches into one string, so a mismatch prints both states
// whole. Touches are written in array order, so their order has to match as well. Numbers have the
// stream's default six significant digits; smaller differences do not show.
std::string describe(const World& world) {
    World& w = const_cast<World&>(world);
    const PointerState& p = w.pointer();
    std::ostringstream out;
    out << "screen " << w.screen().width << "x" << w.screen().height << " button " << p.buttonDown << p.buttonHeld
        << p.buttonUp << " at " << p.position.x << "," << p.position.y << " touches";
    for (std::size_t i = 0; i < p.touchCount; ++i)
        out << " " << p.touches[i].id << ":" << static_cast<int>(p.touches[i].phase) << "@" << p.touches[i].position.x
            << "," << p.touches[i].position.y;
    return out.str();
}

// A frame without input still has a step to be recorded, and it gives a tap's held-back end a
// frame to appear in.
const Frame kQuiet{1.0f / 60, [](World&, platform::FingerTracker&) {}};

}  // namespace

TEST(SessionRecordingTest, AReplayFeedsTheGameTheSamePointerAndScreenFrameByFrame) {
    using Fingers = platform::FingerTracker;
    struct Play {
        const char* name;
        std::vector<Frame> frames;
    };
    const std::vector<Play> plays = {
        {"a mouse click within one frame, then one spread over frames",
         {{0.016f,
           [](World& w, Fingers&) {
               // Press and release fall in the same frame, so the replay has to show both in one
               // frame too.
               w.pointer().mousePress({100.25f, 200});
               w.pointer().mouseRelease();
           }},
          {0.017f,
           [](World& w, Fingers&) {
               w.pointer().mousePress({0.1f, 959.9f});
           }},
          kQuiet,
          {0.018f,
           [](World& w, Fingers&) {
               w.pointer().mouseMove({300.3f, 0.7f});
           }},
          {0.016f,
           [](World& w, Fingers&) {
               // The reverse order, release before press, within one frame; replaying the two the
               // other way round would leave a different button state.
               w.pointer().mouseRelease();
               w.pointer().mousePress({5, 5});
           }},
          {0.016f, [](World& w, Fingers&) { w.pointer().mouseRelease(); }}}},
        {"two fingers, a tap between two frames, and a touch the system takes away",
         {{0.02f,
           [](World& w, Fingers& f) {
               f.down(3, {10, 20}, w.pointer());
           }},
          {0.02f,
           [](World& w, Fingers& f) {
               f.down(5, {400, 500}, w.pointer());
               f.moved(3, {11.5f, 22}, w.pointer());
           }},
          {0.02f,
           [](World& w, Fingers& f) {
               f.up(3, {12, 23}, false, w.pointer());
           }},
          {0.02f,
           [](World& w, Fingers& f) {
               // The tracker shows this tap as begun now and as ended in the quiet frame that
               // follows, so the recording has to take the end from the pointer in that later
               // frame. By the time of releaseAll only finger 5 is still down.
               f.down(8, {50, 60}, w.pointer());
               f.up(8, {50, 60}, false, w.pointer());
           }},
          kQuiet,
          {0.05f, [](World& w, Fingers& f) { f.releaseAll(w.pointer()); }},
          kQuiet}},
        {"a phone turned on its side while a finger is down",
         {{0.03f,
           [](World& w, Fingers& f) {
               f.down(1, {100, 900}, w.pointer());
           }},
          {0.1f,
           [](World& w, Fingers& f) {
               // The screen turns before the finger moves: x = 900 lies on the new 960-wide screen
               // but outside the old 540.
               w.screen() = {960, 540};
               f.moved(1, {900, 100}, w.pointer());
           }},
          {0.001f,
           [](World& w, Fingers& f) {
               f.up(1, {901, 100}, false, w.pointer());
           }},
          kQuiet}},
    };
    for (const Play& play : plays) {
        SCOPED_TRACE(play.name);
        std::string file = freshFolder() + "/recording.txt";
        std::vector<std::string> seen;
        {
            // The recorder lives only in this block, so it is destroyed, and its file complete,
            // before the script is loaded below.
            World world;
            world.screen() = {540, 960};
            Settings settings(freshFolder());
            std::string error;
            // Opened after the screen is set, because the recording begins with the screen's size
            // and the replay starts from it.
            auto recorder = platform::SessionRecorder::open(file, world, 77, settings, error);
            ASSERT_TRUE(recorder) << error;
            Fingers fingers;
            for (const Frame& f : play.frames) {
                f.input(world, fingers);
                seen.push_back(describe(world));
                // The recorder reads the pointer after the input and before world.frame() ends the
                // frame and clears its one-frame flags. frameDone() comes last, so that an end
                // held back by the tracker appears in the next frame.
                recorder->beforeFrame(world, f.step);
                world.frame(f.step);
                fingers.frameDone(world.pointer());
            }
        }
        std::string error;
        auto script = platform::InputScript::load(file, error);
        ASSERT_TRUE(script) << error;
        // One step for each frame played; fatal, because the loop below indexes the steps by
        // frame.
        ASSERT_EQ(script->setup().steps.size(), play.frames.size());
        World replay;
        replay.screen() = {script->setup().size->first, script->setup().size->second};
        // Passed without std::move, as the loop still reads the script's steps.
        platform::ScriptPlayer player(*script);
        for (std::size_t i = 0; i < play.frames.size(); ++i) {
            float step = script->setup().steps[i];
            // Exact equality: the time written as text has to read back as the same float, or the
            // replay would drift from the session.
            EXPECT_EQ(step, play.frames[i].step) << "frame " << i;
            ASSERT_TRUE(player.beforeFrame(replay, step, error)) << error;
            // Taken at the same point as while recording: input applied, frame not yet run.
            EXPECT_EQ(describe(replay), seen[i]) << "frame " << i;
            replay.frame(step);
        }
        EXPECT_TRUE(player.finished());
    }
}

TEST(SessionRecordingTest, ARecordingBeginsWithTheSeedTheScreenAndEveryStoredSetting) {
    std::string folder = freshFolder();
    World world;
    world.screen() = {390, 844};
    Settings settings(folder);
    // Stored before the recorder opens, and Level before FTUE1, though the recording is expected
    // to list FTUE1 first: the line does not follow the order of the set() calls.
    settings.set("Level", 12);
    settings.set("FTUE1", 1);
    std::string error;
    auto recorder = platform::SessionRecorder::open(folder + "/r.txt", world, 123456789, settings, error);
    ASSERT_TRUE(recorder) << error;
    // Equal frame times are written as runs of at most 60, so 130 frames give lines of 60, 60 and
    // 10. With no input, no command comes between them.
    for (int i = 0; i < 130; ++i) {
        recorder->beforeFrame(world, 1.0f / 60);
        world.frame(1.0f / 60);
    }
    // Destroys the recorder before the file is read, so that the last, unfinished run of 10 is in
    // it.
    recorder.reset();
    std::ifstream in(folder + "/r.txt");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\nseed 123456789\nsize 390 844\nsettings FTUE1=1 Level=12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("steps 60*0.0166666675\nsteps 60*0.0166666675\nsteps 10*0.0166666675\n"), std::string::npos)
        << text;

    // The parent folder does not exist and is not made: open returns null and fills the error.
    auto refused = platform::SessionRecorder::open(folder + "/no-such-folder/r.txt", world, 1, settings, error);
    EXPECT_FALSE(refused);
    EXPECT_NE(error.find("cannot write the recording to"), std::string::npos) << error;
}
