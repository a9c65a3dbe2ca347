// A recording's setup lines turned into the session's options, and its stored settings
// written where the session will read them.
#include "app/HeadlessScript.h"

#include <cstdio>
#include <filesystem>

#include "engine/settings/Settings.h"
#include "platform/UserDataFolder.h"

namespace {

// Prints the reason and gives the exit status for bad arguments, so a caller can report and return
// in one statement.
std::optional<int> refuse(const std::string& message) {
    std::fprintf(stderr, "skyhost: %s\n", message.c_str());
    return 2;
}

}  // namespace

// Has to run before the session opens, because it passes the recording's setup on by changing
// `options`. An option that would contradict the recording is refused, not silently overruled.
std::optional<int> HeadlessScript::load(CommandLine& options) {
    if (!options.script) return std::nullopt;
    std::string error;
    script = platform::InputScript::load(*options.script, error);
    if (!script) return refuse(error);
    const platform::SessionSetup& setup = script->setup();
    const std::string recording = "the script " + *options.script + " is a recording and brings its own ";
    if (setup.seed) {
        if (options.seed) return refuse(recording + "seed; leave out --seed");
        options.seed = setup.seed;
    }
    if (setup.size) {
        // Width and height have defaults, so only the flag tells a size that was asked for from an
        // untouched one.
        if (options.sizeGiven) return refuse(recording + "screen size; leave out --size");
        options.width = setup.size->first;
        options.height = setup.size->second;
    }
    // The frame times stay in the script and are not copied to `options`. A script without any
    // runs at --step as usual.
    if (!setup.steps.empty() && options.stepGiven) return refuse(recording + "frame times; leave out --step");
    if (!setup.settings) return std::nullopt;
    // The session writes --level into the stored settings as it opens, which would change the ones
    // the recording brings.
    if (options.level) return refuse(recording + "stored settings; leave out --level");

    // A folder named by the user must hold no settings file, or its values would mix with the
    // recorded ones. Without one, a scratch folder is made; `dataFolder` keeps it, and `options`
    // gets only its path.
    if (options.dataDir) {
        if (auto problem = platform::ensureFolder(*options.dataDir)) return refuse(*problem);
        std::string stored = *options.dataDir + "/" + engine::Settings::kFileName;
        if (std::filesystem::exists(stored))
            return refuse(recording + "stored settings, and " + stored +
                          " holds settings already; give an empty --data-dir, or none");
    } else {
        dataFolder = ScratchFolder::make(error);
        if (!dataFolder) return refuse(error);
        options.dataDir = dataFolder->path();
    }
    // Written before the session (and its trace) opens: the replay starts from them silently,
    // as the recorded session did.
    engine::Settings stored(*options.dataDir);
    for (const auto& [key, value] : *setup.settings) stored.set(key, value);
    return std::nullopt;
}
