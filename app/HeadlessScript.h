// The --script of a headless run, read before the session opens, since a recorded session's
// script says how the session began: its seed, its screen and the stored settings it found
// (which the replay gets in a data folder of its own, so the player's files stay untouched).
#pragma once

#include <optional>

#include "app/CommandLine.h"
#include "app/ScratchFolder.h"
#include "platform/headless/InputScript.h"

struct HeadlessScript {
    std::optional<platform::InputScript> script;
    std::optional<ScratchFolder> dataFolder;  // a replay's own data folder, gone at the end

    // Reads options.script (if any) and sets `options` up as its recording began. On failure
    // the exit status (2), message printed.
    std::optional<int> load(CommandLine& options);
};
