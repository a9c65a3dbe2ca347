// When a run ends, and with what status: the one stop rule every run loop asks before each
// frame, as a table of moments, then whole headless runs of the real scenes through the game's
// app on the simulated clock (fixed steps, or a recording's own frame times).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "ProgramRun.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameSession.h"
#include "app/StopRule.h"
#include "game/level/LevelManager.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

using Reason = StopRule::Reason;

// Splits at spaces and parses the pieces as the program would its arguments. There is no shell and
// no quoting here, so a value cannot contain a space. A refused command line fails the test but
// still returns, because gtest's ASSERT macros cannot be used in a function that returns a value.
CommandLine parsed(const std::string& arguments) {
    std::vector<std::string> args;
    for (std::size_t start = 0; start < arguments.size();) {
        std::size_t space = arguments.find(' ', start);
        // For "--levels 2" the first space is at 8, giving "--levels"; the next search from 9
        // finds none, so the end of the text, 10, closes the piece "2" and `start` becomes 11,
        // which ends the loop.
        if (space == std::string::npos) space = arguments.size();
        // Empty pieces are dropped, so an empty text gives no arguments at all, which the table
        // uses for a plain window run.
        if (space > start) args.push_back(arguments.substr(start, space - start));
        start = space + 1;
    }
    CommandLine options;
    std::string error;
    EXPECT_TRUE(CommandLine::parse(args, options, error)) << arguments << ": " << error;
    return options;
}

// `arguments` and `recordedFrames` build the rule, `moment` is what it is asked about, and the
// rest is the expected answer. Where `reason` is empty, `status` and `message` are not compared.
struct MomentCase {
    const char* name;
    const char* arguments;
    bool recordedFrames;
    StopRule::Moment moment;
    std::optional<Reason> reason;  // nothing: the run goes on
    int status;
    const char* message;  // what the message says, in full; "" for none
};

constexpr float kStep = 1.0f / 60;

// Moments before a frame: at a game time (with result panels shown), once the platform has no
// more frames, after a failure, once the window showed the measured frames.
StopRule::Moment at(double time, int panels = 0) {
    // Fields not set here keep the defaults of `Moment`; the helpers below start from this moment
    // and change one field each.
    StopRule::Moment m;
    m.time = time;
    m.step = kStep;
    m.panels = panels;
    return m;
}
// The time is kept along with the flag because some messages quote it, as in "the run ended at
// 1.50 s".
StopRule::Moment platformEndedAt(double time) {
    StopRule::Moment m = at(time);
    m.platformEnded = true;
    return m;
}
// Taking a whole moment lets conditions be stacked: `failedWith(..., platformEndedAt(1))` holds a
// failure, a closed platform and, with `--max-seconds 1`, time up all at once, which shows which
// reason wins.
StopRule::Moment failedWith(const char* failure, StopRule::Moment m = at(1)) {
    m.failure = failure;
    return m;
}
// Wraps a moment in the same way, so the measured frames can coincide with the window closing.
StopRule::Moment measured(StopRule::Moment m) {
    m.framesMeasured = true;
    return m;
}

TEST(RunStopTest, TheRuleEndsARunForTheFirstReasonThatHoldsWithItsStatusAndMessage) {
    // Rows where several reasons hold fix their order: a failure first, the screenshot before the
    // time limit, the time before the levels, the measured frames before the closed window. Others
    // fix the tolerances. With a limit of 3 s, 3 - 1e-10 counts as reached but one step less,
    // about 2.983, does not. With `--at 2`, half a step early (about 1.992) is near enough for the
    // picture, while 1.99 still waits, being 0.01 s short when half a step is 0.0083 s.
    const MomentCase cases[] = {
        {"a headless run told nothing goes on", "--headless", false, at(599.9), std::nullopt, 0, ""},
        {"and ends after ten minutes", "--headless", false, at(600), Reason::TimeUp, 0, ""},
        {"a window told nothing has no limit", "", false, at(1e6), std::nullopt, 0, ""},
        {"a window ends when it is closed", "", false, platformEndedAt(3), Reason::PlatformEnded, 0, ""},
        {"the game time asked for", "--headless --max-seconds 3", false, at(3), Reason::TimeUp, 0, ""},
        {"a step short of it by rounding", "--headless --max-seconds 3", false, at(3 - 1e-10), Reason::TimeUp, 0, ""},
        {"a frame short of it", "--headless --max-seconds 3", false, at(3 - kStep), std::nullopt, 0, ""},
        {"zero seconds: no frame at all", "--headless --max-seconds 0", false, at(0), Reason::TimeUp, 0, ""},
        {"the time asked for, in a window", "--max-seconds 3", false, at(3), Reason::TimeUp, 0, ""},
        {"levels lift the default limit", "--headless --levels 2", false, at(5000, 1), std::nullopt, 0, ""},
        {"the levels asked for", "--headless --levels 2", false, at(50, 2), Reason::LevelsPlayed, 0, ""},
        {"the levels asked for, in a window", "--levels 1", false, at(50, 1), Reason::LevelsPlayed, 0, ""},
        {"the time before the levels when both hold", "--headless --levels 1 --max-seconds 9", false, at(50, 1),
         Reason::TimeUp, 0, ""},
        {"a bot's time up before its levels", "--headless --autoplay win --levels 2 --max-seconds 9", false, at(9, 1),
         Reason::TimeUp, StopRule::kUnfinishedStatus, "the bot's run ended at 9.00 s with 1 of 2 result panels shown"},
        {"a bot's time up with its levels played", "--headless --autoplay lose --levels 1 --max-seconds 9", false,
         at(9, 1), Reason::TimeUp, 0, ""},
        {"a bot's levels played", "--headless --autoplay win --levels 1", false, at(50, 1), Reason::LevelsPlayed, 0,
         ""},
        {"a bot told no levels stops at its time", "--headless --autoplay win --max-seconds 9", false, at(9),
         Reason::TimeUp, 0, ""},
        {"a script's time up before its levels", "--headless --levels 1 --max-seconds 9", false, at(9), Reason::TimeUp,
         0, ""},
        {"a recording lifts the default limit", "--headless", true, at(5000), std::nullopt, 0, ""},
        {"a recording's frames run out", "--headless", true, platformEndedAt(2), Reason::PlatformEnded, 0, ""},
        {"a failure", "--headless", false, failedWith("Boarding.json: bad"), Reason::Failure, 1, "Boarding.json: bad"},
        {"a failure before everything else", "--headless --levels 1 --max-seconds 1", false,
         failedWith("the trace cannot be written", platformEndedAt(1)), Reason::Failure, 1,
         "the trace cannot be written"},
        {"a screenshot waits for its moment", "--headless --screenshot a.png --at 2", false, at(1.99), std::nullopt, 0,
         ""},
        {"the frame nearest the moment", "--headless --screenshot a.png --at 2", false, at(2 - kStep / 2),
         Reason::ScreenshotTime, 0, ""},
        {"the moment before the time asked for", "--headless --screenshot a.png --at 2 --max-seconds 2", false, at(2),
         Reason::ScreenshotTime, 0, ""},
        {"a screenshot lifts the default limit", "--headless --screenshot a.png --at 900", false, at(800), std::nullopt,
         0, ""},
        {"time up before the screenshot", "--headless --screenshot a.png --at 2 --max-seconds 1", false, at(1),
         Reason::TimeUp, 1, "the run ended at 1.00 s, before the screenshot time 2.00 s; no picture saved"},
        {"a recording ends before the screenshot", "--headless --screenshot a.png --at 2", true, platformEndedAt(1.5),
         Reason::PlatformEnded, 1, "the run ended at 1.50 s, before the screenshot time 2.00 s; no picture saved"},
        {"the measured frames", "--report-fps", false, measured(at(11)), Reason::FramesMeasured, 0, ""},
        {"the measured frames as the window closes", "--report-fps", false, measured(platformEndedAt(11)),
         Reason::FramesMeasured, 0, ""},
        {"closed before the measured frames", "--report-fps", false, platformEndedAt(5), Reason::PlatformEnded, 1,
         "the window closed before frame 660; no frame rate to report"},
        {"time up before the measured frames", "--report-fps --max-seconds 2", false, at(2), Reason::TimeUp, 1,
         "the run ended before frame 660; no frame rate to report"},
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a rule of its own, so nothing carries over from one moment to the next.
        std::optional<StopRule::Stop> stop = StopRule::forRun(parsed(c.arguments), c.recordedFrames).check(c.moment);
        // Presence is asserted before either optional is dereferenced; a mismatch ends the whole
        // test, not just this row.
        ASSERT_EQ(stop.has_value(), c.reason.has_value());
        if (!stop) continue;
        EXPECT_EQ(stop->reason, *c.reason);
        EXPECT_EQ(stop->status, c.status);
        EXPECT_EQ(stop->message, c.message);
    }
}

// One headless run of the real game in this process, as `skyhost --headless` runs it.
struct Played {
    // `end` is what the loop returned and `reason` what the stop rule told the app. The two are
    // separate because the loop can also end a run by itself, and `reason` is then empty.
    platform::RunEnd end;
    std::optional<Reason> reason;
    double time = 0;
    std::uint64_t frames = 0;
    int panels = 0;
};

// Opens a session, runs the app over it on the headless loop and gathers the results while the
// session is still alive, since time and frame count are read from its world.
Played play(const std::string& arguments, const std::string& script = "") {
    CommandLine options = parsed("--headless --seed 5 " + arguments);
    options.dataDir = freshFolder("data");
    std::optional<platform::InputScript> input;
    // An empty text means no input script at all, not a script without commands.
    if (!script.empty()) {
        std::string error;
        input = platform::InputScript::parse(script, error);
        EXPECT_TRUE(input) << error;
    }
    GameSession session;
    // `open` returns a value only when it fails.
    EXPECT_FALSE(session.open(options).has_value());
    // Only a script that lists frame times counts as a recording for the rule; one with nothing
    // but taps keeps the ten-minute default. `input` has to be read here, because the next
    // statements move it into the loop.
    GameApp app(session, options, StopRule::forRun(options, input && !input->setup().steps.empty()));
    Played played;
    played.end = platform::headless::run(app, {options.step, std::move(input)});
    played.reason = app.endedFor();
    played.time = session.world().time().time;
    played.frames = session.world().time().frameCount;
    played.panels = GameSession::panelsShown();
    return played;
}

struct RunCase {
    const char* name;
    const char* arguments;
    const char* script;
    Reason reason;
    int status;
    double time;  // of the last frame run
    std::uint64_t frames;
};

TEST(RunStopTest, AHeadlessRunEndsOnTheFrameItsRuleSaysOnTheSimulatedClock) {
    // The frame counts follow from the steps: 2 / 0.25 = 8 and 600 / 0.5 = 1200. The recording has
    // 10 + 5 = 15 frames lasting 10 * 0.1 + 5 * 0.02 = 1.1 s, and cut at 0.5 s it gets through 5
    // of them.
    const RunCase cases[] = {
        {"the game time asked for", "--max-seconds 2 --step 0.25", "", Reason::TimeUp, 0, 2.0, 8},
        {"zero seconds runs no frame", "--max-seconds 0", "", Reason::TimeUp, 0, 0, 0},
        {"ten minutes when told nothing", "--step 0.5", "", Reason::TimeUp, 0, 600, 1200},
        {"a recording's own frames", "", "steps 10*0.1 5*0.02\n", Reason::PlatformEnded, 0, 1.1, 15},
        {"a recording cut short by the time asked for", "--max-seconds 0.5", "steps 10*0.1\n", Reason::TimeUp, 0, 0.5,
         5},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        Played played = play(c.arguments, c.script);
        EXPECT_EQ(played.reason, c.reason);
        EXPECT_EQ(played.end.status, c.status) << played.end.message;
        // Time is a sum of rounded steps and needs a tolerance; the frame count is exact.
        EXPECT_NEAR(played.time, c.time, 1e-4);
        EXPECT_EQ(played.frames, c.frames);
    }
}

// Kept outside the test because the handler is a plain function and cannot capture a local
// variable.
std::uint64_t panelFrame = 0;
void notePanelFrame() { panelFrame = engine::World::current().time().frameCount; }

TEST(RunStopTest, ALevelsRunEndsRightAfterTheFrameThatShowedTheLastResultPanel) {
    using Quorvane::Games::Managers::LevelManager;
    for (const char* mode : {"win", "lose"}) {
        SCOPED_TRACE(mode);
        // Cleared for each mode, so the check for a frame above zero cannot pass on the number
        // left by the previous one.
        panelFrame = 0;
        // The events belong to the class and outlive the session, so both handlers are removed
        // after the run; otherwise they would be added twice for the second mode.
        LevelManager::LevelComplete.add(&notePanelFrame);
        LevelManager::LevelFail.add(&notePanelFrame);
        Played played = play(std::string("--level 1 --levels 1 --autoplay ") + mode);
        LevelManager::LevelComplete.remove(&notePanelFrame);
        LevelManager::LevelFail.remove(&notePanelFrame);
        EXPECT_EQ(played.reason, Reason::LevelsPlayed);
        EXPECT_EQ(played.end.status, 0);
        EXPECT_EQ(played.panels, 1) << "counted afresh for each session";
        ASSERT_GT(panelFrame, 0u);
        // Equal counts mean that no further frame ran after the one that raised the event.
        EXPECT_EQ(played.frames, panelFrame);
    }
}

TEST(RunStopTest, AScriptCommandThatCannotBePlayedEndsTheRunWithStatusTwoBeforeItsFrame) {
    // The limit of 5 s is far off, so running out of time cannot be what ends this run.
    Played played = play("--max-seconds 5", "at 0.5 tap-object /Nowhere/Button\n");
    EXPECT_EQ(played.end.status, 2);
    EXPECT_EQ(played.end.message, "script line 1: /Nowhere/Button does not exist");
    // The loop stopped because of the script, so the app's rule has no reason to report.
    EXPECT_FALSE(played.reason.has_value());
    EXPECT_LT(played.time, 0.5);
    // The last frame run must lie between about 0.467 s and 0.5 s: the run goes on until the
    // command is due and stops before the frame that would play it.
    EXPECT_GT(played.time, 0.5 - 2 * kStep);
}

}  // namespace
