// The window's speed report: frames per second over a stretch of shown frames, and the time
// from program start to the first frame.
#include <gtest/gtest.h>

#include "platform/FrameRateMeter.h"

using platform::FrameRateMeter;

TEST(FrameRateMeterTest, TheRateCoversOnlyTheFramesBetweenTheTwoNumbers) {
    FrameRateMeter meter(10.0, 3, 7);
    // Two slow frames at start-up, then one frame every 0.02 s.
    const double shownAt[] = {10.25, 10.5, 10.52, 10.54, 10.56, 10.58, 10.60};
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(meter.shown(shownAt[i])) << "frame " << i + 1;
    EXPECT_EQ(meter.framesPerSecond(), 0) << "no rate before the last frame";
    EXPECT_TRUE(meter.shown(shownAt[6]));
    EXPECT_NEAR(meter.framesPerSecond(), 50.0, 1e-6);
    EXPECT_NEAR(meter.firstFrameSeconds(), 0.25, 1e-9);
    EXPECT_TRUE(meter.shown(11.0)) << "later frames change nothing";
    EXPECT_NEAR(meter.framesPerSecond(), 50.0, 1e-6);
}
