// The browser's haptics, run under node with a recording `navigator.vibrate` (RecordVibrations.js):
// every kind of haptic but "none" vibrates, each with its own pattern; "none" and kinds the
// output does not know vibrate nothing; a browser with no vibration plays without failing.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "platform/web/VibrationHaptics.h"

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

int vibrationCount() {
    return EM_ASM_INT({ return globalThis.vibrations.length; });
}

int distinctPatterns() {
    return EM_ASM_INT({ return new Set(globalThis.vibrations.map(function(p) { return JSON.stringify(p); })).size; });
}

}  // namespace

int main() {
    constexpr int kNone = 9;
    platform::web::VibrationHaptics haptics;
    engine::HapticOptions options;

    for (int kind = 0; kind < kNone; ++kind) {
        int before = vibrationCount();
        haptics.play(kind, options);
        check(vibrationCount() == before + 1, "kind " + std::to_string(kind) + " vibrates once");
    }
    check(distinctPatterns() == kNone, "every kind has a pattern of its own");

    int before = vibrationCount();
    haptics.play(kNone, options);
    haptics.play(42, options);
    haptics.play(-1, options);
    check(vibrationCount() == before, "none and unknown kinds vibrate nothing");

    EM_ASM({ delete globalThis.navigator.vibrate; });
    haptics.play(1, options);
    check(vibrationCount() == before, "with no vibration in the browser nothing is played, and nothing fails");

    if (failures == 0) std::printf("the browser's haptics vibrate as they should\n");
    return failures == 0 ? 0 : 1;
}
