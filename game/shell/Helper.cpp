// The delayed action and the debugger pause.
#include "game/shell/Helper.h"

#include <csignal>
#include <fstream>
#include <string>

engine::Sequence Helper::InvokeAction(engine::Callback<void()> action, float delay) {
    co_await engine::waitSeconds(delay);
    action();
    co_await engine::nextFrame();
}

void Helper::Pause() {
#if !defined(NDEBUG) && defined(__linux__)
    // Only with a debugger attached: a trap without one would end the game.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("TracerPid:", 0) == 0 && line.find_first_not_of(" \t0", 10) != std::string::npos) {
            std::raise(SIGTRAP);
            return;
        }
#endif
}
