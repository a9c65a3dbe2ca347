// The run of the game in a desktop window: the player's own mouse or fingers, real frame time,
// the renderer drawing every frame, until the window is closed or the session's stop rule ends
// it (the game time or the number of result panels asked for). Automation belongs to the
// headless run. With --watch, what is saved under the asset folder is reloaded, and a load
// error is drawn over the game until the next save (LiveReload, LoadErrorPanel).
#pragma once

#include <optional>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/App.h"
#include "platform/sdl/SdlSpeakers.h"

// Why a window run cannot start, checked before any session is opened: an option only a
// headless run takes, or no display to open a window on. Returns the exit status (2), message
// printed; nothing when the run may go ahead, with SDL's video started for `runWindow`.
std::optional<int> refuseWindowRun(const CommandLine& options);

// The clock the window run measures start-up and frame rate on, in seconds.
double secondsNow();

// Status 0 after a normal end, 1 when a scene failed to load (or, with --report-fps, the run
// ended before the measured frames), 2 when no window could be opened or the asset folder
// cannot be watched. `startSeconds` is when
// the program started, on `secondsNow`'s clock. `speakers` (the session's sound output, its
// sounds made later) open once the first frame is shown, or the game plays on silently.
platform::RunEnd runWindow(GameSession& session, platform::sdl::SdlSpeakers& speakers, const CommandLine& options,
                           double startSeconds);
