// The run loop with no window: fixed steps as fast as the CPU allows or at the pace of real
// time (or a recording's own frame times), the input from a timed script, until the app's rule ends the run or the
// recorded frames run out. Not for drawing: a picture is the app's business once the loop stops.
#pragma once

#include <optional>

#include "platform/App.h"
#include "platform/headless/InputScript.h"

namespace platform::headless {

struct RunOptions {
    float step = 1.0f / 60;
    // Timed input. A recording brings the time of each of its frames, and then there are no
    // more frames after its last one.
    std::optional<InputScript> script;
    // Each frame takes its step of real time, as a window's would, instead of running as fast as
    // the CPU allows: for a run that someone edits files under while it plays (--watch).
    bool realTime = false;
};

// How the run ended: the app's answer, or status 2 for a script command that cannot be played
// (an object that is not there or not on screen).
RunEnd run(App& app, RunOptions options);

}  // namespace platform::headless
