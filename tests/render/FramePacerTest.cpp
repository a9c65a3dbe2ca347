// The window's frame cap on a simulated clock: swaps that return at once are padded to the cap,
// swaps the display waits for are left alone, and an uncapped pacer never waits.
#include <gtest/gtest.h>

#include "platform/sdl/FramePacer.h"

using platform::sdl::FramePacer;

namespace {

// Frames per second over 600 frames whose drawing and swap take `frameSeconds` each, with the
// pacer's waits between them.
double paceFrames(FramePacer& pacer, double frameSeconds) {
    const int frames = 600;
    double now = 100;
    now += pacer.waitAfterShown(now);
    double start = now;
    for (int i = 0; i < frames; ++i) {
        now += frameSeconds;
        now += pacer.waitAfterShown(now);
    }
    return frames / (now - start);
}

}  // namespace

TEST(FramePacerTest, UnpacedSwapsComeAtTheCapAndPacedOrSlowOnesAsTheyAre) {
    struct Case {
        const char* what;
        int cap, refreshRate;
        double frameSeconds, framesPerSecond;
    };
    const Case cases[] = {
        {"no vsync on a 60 Hz display: capped", 60, 60, 0.002, 60},
        {"no vsync, frames just quicker than the display's: capped", 60, 60, 0.0145, 60},
        {"no vsync, the display's rate unknown: capped", 60, 0, 0.004, 60},
        {"no vsync on a 144 Hz display, quick frames: capped", 60, 144, 0.001, 60},
        {"vsync on a 60 Hz display: the display's pace", 60, 60, 1.0 / 60, 60},
        {"vsync on a 144 Hz display: its own pace, above the cap", 60, 144, 1.0 / 144, 144},
        {"frames slower than the cap: no wait", 60, 60, 0.025, 40},
        {"uncapped (measuring the frame rate): as fast as it draws", 0, 60, 0.002, 500},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.cap, c.refreshRate);
        EXPECT_NEAR(paceFrames(pacer, c.frameSeconds), c.framesPerSecond, c.framesPerSecond * 0.01) << c.what;
    }
}

TEST(FramePacerTest, TheFirstFrameAndOneAfterAPauseAreNotHeldBack) {
    FramePacer pacer(60, 60);
    EXPECT_EQ(pacer.waitAfterShown(10.0), 0) << "nothing to measure the first frame against";
    EXPECT_NEAR(pacer.waitAfterShown(10.001), 1.0 / 60 - 0.001, 1e-9);
    EXPECT_EQ(pacer.waitAfterShown(15.0), 0) << "a frame after a minimised spell";
}
