// Fingers into the pointer state: a quick tap is seen beginning, then ending, a frame apart; the
// first finger drives the button and a second one does not; a taken-away touch is canceled.
#include <gtest/gtest.h>

#include "engine/core/Pointer.h"
#include "platform/FingerTracker.h"

using engine::PointerState;
using engine::TouchPhase;
using platform::FingerTracker;

namespace {

// What the world does at the end of a frame, then what the platform does after it.
void endFrame(PointerState& pointer, FingerTracker& fingers) {
    pointer.endFrame();
    fingers.frameDone(pointer);
}

}  // namespace

TEST(FingerTrackerTest, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    PointerState pointer;
    FingerTracker fingers;
    fingers.down(7, {100, 200}, pointer);
    fingers.up(7, {100, 200}, false, pointer);
    ASSERT_EQ(pointer.touchCount, 1u);
    EXPECT_EQ(pointer.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(pointer.pressBegan());
    endFrame(pointer, fingers);
    ASSERT_EQ(pointer.touchCount, 1u);
    EXPECT_EQ(pointer.touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(pointer.pressBegan());
    endFrame(pointer, fingers);
    EXPECT_EQ(pointer.touchCount, 0u);
}

TEST(FingerTrackerTest, TheFirstFingerDrivesTheButtonAndTheSecondDoesNot) {
    PointerState pointer;
    FingerTracker fingers;
    fingers.down(1, {10, 20}, pointer);
    EXPECT_TRUE(pointer.buttonDown);
    EXPECT_TRUE(fingers.hasFinger());
    endFrame(pointer, fingers);
    fingers.down(2, {300, 400}, pointer);
    fingers.moved(2, {310, 410}, pointer);
    EXPECT_FALSE(pointer.buttonDown);
    EXPECT_EQ(pointer.position.x, 10);
    fingers.moved(1, {30, 40}, pointer);
    EXPECT_EQ(pointer.position.y, 40);
    endFrame(pointer, fingers);
    fingers.up(2, {310, 410}, false, pointer);
    EXPECT_TRUE(pointer.buttonHeld) << "the first finger still holds the button";
    fingers.up(1, {50, 60}, false, pointer);
    EXPECT_TRUE(pointer.buttonUp);
    EXPECT_FALSE(pointer.buttonHeld);
    EXPECT_EQ(pointer.position.x, 50);
    EXPECT_FALSE(fingers.hasFinger());
}

TEST(FingerTrackerTest, ATouchTakenAwayIsCanceledAndFocusLossLetsEverythingGo) {
    PointerState pointer;
    FingerTracker fingers;
    fingers.down(1, {10, 20}, pointer);
    endFrame(pointer, fingers);
    fingers.up(1, {10, 20}, true, pointer);
    EXPECT_EQ(pointer.touches[0].phase, TouchPhase::Canceled);
    endFrame(pointer, fingers);

    fingers.down(2, {10, 20}, pointer);
    fingers.down(3, {40, 20}, pointer);
    endFrame(pointer, fingers);
    fingers.releaseAll(pointer);
    EXPECT_EQ(pointer.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(pointer.touches[1].phase, TouchPhase::Canceled);
    EXPECT_FALSE(pointer.buttonHeld);
    EXPECT_FALSE(fingers.hasFinger());
}
