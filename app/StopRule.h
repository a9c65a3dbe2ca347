// When a run of the game is over, and with what exit status: one rule for the headless run, the
// window and the browser, asked before every frame. It looks only at what it is shown (game
// time, result panels, a failure, whether the platform can go on), so it knows no platform.
#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"

class StopRule {
public:
    // Game seconds a headless run lasts when nothing else says when it ends.
    static constexpr double kDefaultHeadlessSeconds = 600;
    // The exit status of a bot's run told to play N levels whose time ran out before N result
    // panels showed: the level could not be played to its end.
    static constexpr int kUnfinishedStatus = 3;

    enum class Reason {
        Failure,         // a scene failed to load, or the trace cannot be written
        PlatformEnded,   // the window was closed, the recorded frames ran out
        ScreenshotTime,  // the frame nearest the screenshot's moment is next
        TimeUp,          // the game time asked for has passed
        LevelsPlayed,    // as many result panels as asked for were shown
        FramesMeasured,  // the window showed every frame its frame rate is measured over
    };

    // What the rule looks at, before a frame.
    struct Moment {
        double time = 0;      // game time so far
        float step = 0;       // the time the next frame would run for
        int panels = 0;       // result panels shown so far
        std::string failure;  // empty while all is well
        bool platformEnded = false;
        bool framesMeasured = false;
    };

    struct Stop {
        Reason reason;
        int status = 0;
        std::string message;  // printed, or shown on the page; empty after a normal end
    };

    // The rule for a run with these options. A headless run ends after kDefaultHeadlessSeconds
    // unless it is told when to end, or ends by itself: a number of levels, a screenshot, or a
    // recording's frames (`recordedFrames`).
    static StopRule forRun(const CommandLine& options, bool recordedFrames = false);

    // Nothing while the run goes on. A run that waits for a moment (a screenshot, the measured
    // frames) and ends before it, other than by a failure, ends with status 1 and says so; a
    // bot's run of N levels whose time is up before N result panels ends with kUnfinishedStatus.
    std::optional<Stop> check(const Moment& now) const;

private:
    std::optional<Reason> reasonAt(const Moment& now) const;

    std::optional<double> maxSeconds_;
    std::optional<int> levels_;
    std::optional<double> screenshotAt_;
    bool measuresFrames_ = false;
    bool botPlaysLevels_ = false;  // --autoplay with --levels
};
