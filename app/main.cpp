// skyhost: parses the command line, opens a game session and runs it headless or in a window.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesignerCommand.h"
#include "app/GameSession.h"
#include "app/HeadlessRun.h"
#include "app/HeadlessScript.h"
#ifdef SKYHOST_WINDOW
#include "app/WindowRun.h"
#endif

int main(int argc, char** argv) {
#ifdef SKYHOST_WINDOW
    const double started = secondsNow();
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!CommandLine::parse(args, options, error)) {
        std::fprintf(stderr, "skyhost: %s\n%s\n", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", CommandLine::usage());
        return 0;
    }
    if (auto done = DesignerCommand::run(options)) return *done;
    if (!options.headless) {
#ifdef SKYHOST_WINDOW
        if (auto refused = refuseWindowRun(options)) return *refused;
#else
        std::fprintf(stderr, "skyhost: this build has no window; run it with --headless\n%s\n", CommandLine::usage());
        return 2;
#endif
    }
    HeadlessScript script;
    if (auto failed = script.load(options)) return *failed;
    PlatformServices services;
#ifdef SKYHOST_WINDOW
    platform::sdl::SdlSpeakers speakers;  // the window is heard; headless runs only trace sounds
    if (!options.headless) {
        // The device opens, and the sounds are made, once the first frame is shown.
        services.sound = &speakers;
        services.soundsMadeLater = true;
    }
#endif
    GameSession session;
    if (auto failed = session.open(options, services)) return *failed;
#ifdef SKYHOST_WINDOW
    platform::RunEnd end = options.headless ? runHeadless(session, options, std::move(script.script))
                                            : runWindow(session, speakers, options, started);
#else
    platform::RunEnd end = runHeadless(session, options, std::move(script.script));
#endif
    if (!end.message.empty()) std::fprintf(stderr, "skyhost: %s\n", end.message.c_str());
    return end.status;
}
