// The haptics output: prepare and release the device's support, and play one kind of haptic by
// its number. Backends: traced (a device without haptics: desktop, headless), recording (tests),
// the browser's vibration (web).
#pragma once

#include <vector>

namespace engine {

struct HapticOptions {
    bool fallbackToVibration = false;
    bool controllerRumble = false;
    int controllerId = -1;
};

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void prepare() {}
    virtual void release() {}
    virtual void play(int kind, const HapticOptions& options) = 0;

    static Haptics& current();
    static void install(Haptics* output);  // not owned; nullptr restores the traced one
};

// Writes every play to the trace ("haptic" with the kind's number) and keeps nothing, so a long
// session costs no memory.
class TracedHaptics : public Haptics {
public:
    void play(int kind, const HapticOptions& options) override;
};

// Traces every play and keeps it too, for tests to read.
class RecordingHaptics : public TracedHaptics {
public:
    struct Play {
        int kind;
        HapticOptions options;
    };
    std::vector<Play> plays;
    int prepared = 0;
    int released = 0;

    void prepare() override { ++prepared; }
    void release() override { ++released; }
    void play(int kind, const HapticOptions& options) override;
};

}  // namespace engine
