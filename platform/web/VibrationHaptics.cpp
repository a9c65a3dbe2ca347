// Vibration patterns by kind, in milliseconds (on, off, on...). The kinds are numbered as the
// haptics output expects them: selection, success, warning, failure, then light, medium, heavy,
// rigid and soft impacts, then none.
#include "platform/web/VibrationHaptics.h"

#include <emscripten/html5.h>

#include <array>

#include "engine/core/Trace.h"

namespace platform::web {

namespace {

struct Pattern {
    std::array<int, 5> steps{};
    int count = 0;
};

constexpr std::array<Pattern, 10> kPatterns = {{
    {{10}, 1},                  // selection
    {{20, 60, 30}, 3},          // success
    {{30, 80, 30}, 3},          // warning
    {{40, 60, 40, 60, 40}, 5},  // failure
    {{12}, 1},                  // light impact
    {{25}, 1},                  // medium impact
    {{45}, 1},                  // heavy impact
    {{18}, 1},                  // rigid impact
    {{35}, 1},                  // soft impact
    {{}, 0},                    // none
}};

}  // namespace

void VibrationHaptics::play(int kind, const engine::HapticOptions&) {
    engine::Trace::emit("haptic", {{"kind", kind}});
    if (kind < 0 || kind >= static_cast<int>(kPatterns.size())) return;
    Pattern pattern = kPatterns[static_cast<std::size_t>(kind)];
    if (pattern.count > 0) emscripten_vibrate_pattern(pattern.steps.data(), pattern.count);
}

}  // namespace platform::web
