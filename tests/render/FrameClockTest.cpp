// The windowed frame delta: real time between frames, capped after a stall.
#include <gtest/gtest.h>

#include "platform/FrameClock.h"

using platform::FrameClock;

TEST(FrameClockTest, DeltasFollowTheClockAndAStallNeverJumpsPastTheCap) {
    FrameClock clock(0.1f);
    struct Step {
        double now;
        float expected;
    };
    // One clock takes these in order. From 100.05 to 103.0 is 2.95 s, cut to 0.1; the next delta
    // is 0.02, so the cut time is dropped, not carried over. A clock that steps back gives 0.
    const Step steps[] = {{100.0, FrameClock::kFirstFrame},
                          {100.016, 0.016f},
                          {100.05, 0.034f},
                          {103.0, 0.1f},
                          {103.02, 0.02f},
                          {103.01, 0.0f}};
    for (const Step& s : steps) EXPECT_NEAR(clock.tick(s.now), s.expected, 1e-5) << "at " << s.now;
    // Without the reset, the jump to 500.0 would give the 0.1 cap.
    clock.reset();
    EXPECT_NEAR(clock.tick(500.0), FrameClock::kFirstFrame, 1e-6) << "a pause is not game time";
}
