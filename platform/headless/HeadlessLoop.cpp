// The fixed-step loop: the app's end rule first, then the script's input, then the frame.
#include "platform/headless/HeadlessLoop.h"

#include <chrono>
#include <thread>
#include <vector>

#include "platform/headless/ScriptPlayer.h"

namespace platform::headless {

// Drives an app frame by frame, with a fixed step or with the frame times its script recorded. The
// app may stop the run before each frame, and the script's input enters the world just before the
// frame that sees it.
RunEnd run(App& app, RunOptions options) {
    std::vector<float> steps;
    std::optional<ScriptPlayer> script;
    if (options.script) {
        // Copied before the next line moves the script into its player.
        steps = options.script->setup().steps;
        script.emplace(std::move(*options.script));
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point due = Clock::now();
    for (std::size_t frame = 0;; ++frame) {
        if (!steps.empty() && frame >= steps.size()) return app.platformEnded();
        float step = steps.empty() ? options.step : steps[frame];
        if (auto end = app.end(step)) return *end;
        std::string error;
        if (script && !script->beforeFrame(app.world(), step, error)) return {2, error};
        app.frame(step);
        if (options.realTime) {
            // Deadlines add up from the start, so after a slow frame the next ones sleep less and
            // catch up.
            due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
            std::this_thread::sleep_until(due);
        }
    }
}

}  // namespace platform::headless
