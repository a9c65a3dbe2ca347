// The window-less run of the game on the headless platform: fixed steps (or a recording's own
// frame times), fed by an input script and/or the autoplay bot, until the session's stop rule
// ends it; at the screenshot's moment the world is drawn offscreen and saved. With --watch it
// plays in real time, reloading what is saved under the asset folder (LiveReload).
#pragma once

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/App.h"
#include "platform/headless/InputScript.h"

// Status 0 after a normal end (or a saved screenshot); 1 when a scene failed to load, the trace
// could not be written, the run ended before the screenshot time or the picture could not be
// made; 2 for a bad script, a screenshot asked of a build without the renderer, or an asset
// folder that cannot be watched. `script` is
// the --script already read (see HeadlessScript).
platform::RunEnd runHeadless(GameSession& session, const CommandLine& options,
                             std::optional<platform::InputScript> script);
