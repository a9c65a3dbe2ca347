// The traced and recording haptics backends and the installed output.
#include "engine/services/Haptics.h"

#include "engine/core/Trace.h"

namespace engine {

namespace {
// Holds the installed haptics output as a plain pointer; while it is null, plays go to one
// recording output that lives, and keeps adding to its list, until exit.
Haptics*& installed() {
    static Haptics* output = nullptr;
    return output;
}
}  // namespace

Haptics& Haptics::current() {
    static TracedHaptics traced;
    return installed() ? *installed() : traced;
}

void Haptics::install(Haptics* output) { installed() = output; }

void TracedHaptics::play(int kind, const HapticOptions&) { Trace::emit("haptic", {{"kind", kind}}); }

void RecordingHaptics::play(int kind, const HapticOptions& options) {
    plays.push_back({kind, options});
    TracedHaptics::play(kind, options);
}

}  // namespace engine
