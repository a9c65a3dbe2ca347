// SDL's pointer events as the world reads them: pixels with y up, one press per tap
// whichever way SDL reports it, touches with their phases, nothing held after focus loss.
#include <gtest/gtest.h>

#include "platform/sdl/SdlPointerInput.h"

using namespace engine;
using platform::sdl::SdlPointerInput;
using platform::sdl::WindowMetrics;

namespace {

// A window of 540 x 960 points on a screen with two pixels per point.
const WindowMetrics kMetrics{540, 960, 1080, 1920};

// The union is zeroed first, so fields a test does not set read as zero. Coordinates are window
// points with y down, as SDL sends them. `which` tells a real mouse (0 here) from the click SDL
// derives from a finger, which carries SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Each inner list is the events of one frame, and an empty list is a frame in which nothing
// arrives. The result is the number of frames in which a press began, not of events, because
// `pressBegan` is read once per frame, after its events and before `endFrame`.
int pressesOver(SdlPointerInput& input, PointerState& pointer, std::initializer_list<std::vector<SDL_Event>> frames) {
    int presses = 0;
    for (const auto& events : frames) {
        input.beginFrame(pointer);
        for (const SDL_Event& e : events) input.handle(e, kMetrics, pointer);
        presses += pointer.pressBegan();
        pointer.endFrame();
    }
    return presses;
}

TEST(SdlPointerInputTest, AClickIsAPressAtItsPixelWithYUp) {
    SdlPointerInput input;
    PointerState pointer;
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), kMetrics, pointer);
    EXPECT_TRUE(pointer.buttonDown);
    EXPECT_TRUE(pointer.buttonHeld);
    // Points double to pixels, then y flips: (100, 200) becomes (200, 400) from the top, which is
    // 1920 - 400 = 1520 from the bottom.
    EXPECT_EQ(pointer.position, (Vec2{200, 1920 - 400}));
    pointer.endFrame();
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 200), kMetrics, pointer);
    EXPECT_TRUE(pointer.buttonUp);
    EXPECT_FALSE(pointer.buttonHeld);
}

TEST(SdlPointerInputTest, ATapCountsOnceHoweverSdlReportsIt) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> down, up;
    };
    // Both cases name the same spot twice: point (270, 480) is the middle of the 540 x 960 window,
    // as is the fraction (0.5, 0.5). Only the device ids say which event is the echo, and the real
    // event comes first in each pair.
    const Case cases[] = {
        {"a finger and the mouse click SDL makes up from it",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID)},
         {finger(SDL_FINGERUP, 7, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID)}},
        {"a click and the finger SDL makes up from it",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         {mouseButton(SDL_MOUSEBUTTONUP, 270, 480), finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlPointerInput input;
        PointerState pointer;
        // The empty frames after the press and after the release would show a press that is
        // reported again once its own frame is over.
        EXPECT_EQ(pressesOver(input, pointer, {c.down, {}, c.up, {}}), 1);
        EXPECT_FALSE(pointer.buttonHeld);
        EXPECT_EQ(pointer.touchCount, 0u);
    }
}

TEST(SdlPointerInputTest, FingersAreTouchesWithPhasesAndTheFirstDrivesTheButton) {
    SdlPointerInput input;
    PointerState pointer;
    input.handle(finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), kMetrics, pointer);
    input.handle(finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), kMetrics, pointer);
    ASSERT_EQ(pointer.touchCount, 2u);
    EXPECT_EQ(pointer.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(pointer.touches[0].position, (Vec2{270, 480}));
    EXPECT_EQ(pointer.position, (Vec2{270, 480})) << "the pointer follows the first finger";
    EXPECT_TRUE(pointer.buttonDown);
    pointer.endFrame();

    input.beginFrame(pointer);
    input.handle(finger(SDL_FINGERMOTION, 2, 0.6f, 0.5f), kMetrics, pointer);
    // A finger that sent nothing this frame must read Stationary, so the Began of the last frame
    // may not linger.
    EXPECT_EQ(pointer.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(pointer.touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(pointer.position, (Vec2{270, 480})) << "a second finger does not move the pointer";
    input.handle(finger(SDL_FINGERUP, 1, 0.25f, 0.75f), kMetrics, pointer);
    // A lifted finger stays in the list as Ended until `endFrame`, so the world gets one frame to
    // see it; only then does the count fall from 2 to 1.
    EXPECT_EQ(pointer.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(pointer.buttonUp);
    pointer.endFrame();
    EXPECT_EQ(pointer.touchCount, 1u);
}

// One touch holds one phase per frame, so a down and an up in the same frame cannot both show.
// Began wins, and the Ended is held back until the next `beginFrame`, which delivers it without a
// new event.
TEST(SdlPointerInputTest, ATouchThatBeginsAndEndsBetweenTwoFramesIsStillSeenToBegin) {
    SdlPointerInput input;
    PointerState pointer;
    input.beginFrame(pointer);
    input.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), kMetrics, pointer);
    input.handle(finger(SDL_FINGERUP, 3, 0.5f, 0.5f), kMetrics, pointer);
    ASSERT_EQ(pointer.touchCount, 1u);
    EXPECT_EQ(pointer.touches[0].phase, TouchPhase::Began);
    pointer.endFrame();
    input.beginFrame(pointer);
    ASSERT_EQ(pointer.touchCount, 1u);
    EXPECT_EQ(pointer.touches[0].phase, TouchPhase::Ended);
    pointer.endFrame();
    EXPECT_EQ(pointer.touchCount, 0u);
}

TEST(SdlPointerInputTest, LosingFocusReleasesWhatWasHeld) {
    SdlPointerInput input;
    PointerState pointer;
    input.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), kMetrics, pointer);
    pointer.endFrame();
    // No finger-up event comes here: the release itself has to raise `buttonUp` and mark the touch
    // Canceled, and the next `endFrame` then drops it.
    input.releaseAll(pointer);
    EXPECT_TRUE(pointer.buttonUp);
    EXPECT_FALSE(pointer.buttonHeld);
    EXPECT_EQ(pointer.touches[0].phase, TouchPhase::Canceled);
    pointer.endFrame();
    EXPECT_EQ(pointer.touchCount, 0u);
}

}  // namespace

TEST(SdlPointerInputTest, OnAWindowOnItsSideTheGameIsAnUprightColumnAndPressesBesideItReachNothing) {
    // 960 x 540 pixels: a 304-pixel column from x = 328.
    const WindowMetrics side{960, 540, 960, 540};
    EXPECT_TRUE(side.onItsSide());
    // An upright 9:16 column in 540 pixels of height is 303.75 wide, matching 304, and (960 - 304)
    // / 2 = 328 centres it.
    EXPECT_EQ(side.columnWidth(), 304);
    EXPECT_EQ(side.columnX(), 328);
    EXPECT_FALSE(kMetrics.onItsSide());
    EXPECT_EQ(kMetrics.columnWidth(), 1080);

    SdlPointerInput input;
    PointerState pointer;
    // The click at x = 100 is left of the column, and the finger at 0.95 * 960 = 912 is right of
    // its end at 328 + 304 = 632.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 300), side, pointer);
    input.handle(finger(SDL_FINGERDOWN, 1, 0.95f, 0.5f), side, pointer);
    EXPECT_FALSE(pointer.pressBegan());
    // The release of a press that was ignored must be ignored too, or the world would see a button
    // go up that never went down.
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 300), side, pointer);
    EXPECT_FALSE(pointer.buttonUp);
    pointer.endFrame();

    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 480, 300), side, pointer);
    EXPECT_TRUE(pointer.buttonDown);
    // Positions count from the column's left edge: 480 - 328 = 152, and 540 - 300 = 240 with y up.
    EXPECT_EQ(pointer.position, (Vec2{152, 240}));
}
