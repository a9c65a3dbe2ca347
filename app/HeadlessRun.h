// The window-less run: fixed steps as fast as the CPU allows (or a recording's own frame times),
// fed by an input script and/or the autoplay bot, and recorded when asked, until the game time,
// the number of result panels or the recording's frames run out,
// or until the moment of the screenshot asked for, which is then drawn offscreen and saved.
#pragma once

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/headless/InputScript.h"

// Exit status: 0 after a normal end (or a saved screenshot); 1 when a scene failed to load, the
// trace could not be written, the run ended before the screenshot time or the picture could not
// be made; 2 for a bad script, or a screenshot asked of a build without the renderer. `script`
// is the --script already read (see HeadlessScript); with frame times of its own the run ends
// after its last frame.
int runHeadless(GameSession& session, const CommandLine& options, std::optional<platform::InputScript> script);

// Game seconds a headless run lasts when neither --max-seconds nor --levels is given.
constexpr double kDefaultHeadlessSeconds = 600;
