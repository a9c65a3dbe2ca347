// Which presses the UI takes: those that land on an element that takes presses. Everything else
// is left for the world's taps and drags, on the same frame.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using uitest::PressWatcher;
using uitest::UiTestScene;

TEST(UiPressTest, APressOnAnElementIsTakenByTheUiAndAPressBesideItIsLeftForTheWorld) {
    struct PressCase {
        const char* name;
        Vec2 at;
        bool takenByUi;
    };
    const PressCase cases[] = {
        {"on the button", {150, 150}, true},
        {"on the panel behind", {50, 50}, true},
        {"on a decoration over the cabin", {650, 650}, false},
        {"on empty space", {900, 1800}, false},
    };
    for (const PressCase& c : cases) {
        // A new scene for each case starts the pointer and both counters afresh, so one press
        // can't add to the next case's counts.
        UiTestScene ui;
        Object& canvas = ui.canvas();
        ui.box(canvas, "panel", 0, 0, 400, 400).addComponent<Image>();
        // The button covers 100 to 200 on both axes, inside the panel's 0 to 400: (150, 150) lies
        // on both, (50, 50) on the panel alone.
        ui.box(canvas, "button", 100, 100, 100, 100).addComponent<Button>();
        // The point (650, 650) is inside this image, so only `raycastTarget` being false leaves
        // that press to the world.
        ui.box(canvas, "hand", 600, 600, 100, 100).addComponent<Image>().raycastTarget = false;
        auto& watcher = ui.scene.createObject("world").addComponent<PressWatcher>();

        ui.press(c.at);
        // The watcher adds to exactly one counter for a press that began. Checking both also
        // catches a press that was never seen, which would leave both at 0.
        EXPECT_EQ(watcher.pressesTakenByUi, c.takenByUi ? 1 : 0) << c.name;
        EXPECT_EQ(watcher.pressesLeftForWorld, c.takenByUi ? 0 : 1) << c.name;
        // Releasing runs one more frame, in which the flag from the press has to be cleared.
        ui.release(c.at);
        EXPECT_FALSE(ui.world.pointer().pressTakenByUi) << c.name << ": the flag lasts one frame";
    }
}

TEST(UiPressTest, ABeganTouchOnAButtonIsTakenByTheUi) {
    UiTestScene ui;
    ui.box(ui.canvas(), "button", 100, 100, 100, 100).addComponent<Button>();
    auto& watcher = ui.scene.createObject("world").addComponent<PressWatcher>();
    PointerState& p = ui.world.pointer();
    p.position = {150, 150};
    // `buttonDown` is left unset, so the press can come only from the touch.
    p.addTouch({7, TouchPhase::Began, {150, 150}});
    ui.world.frame(uitest::kStep);
    EXPECT_EQ(watcher.pressesTakenByUi, 1);
    EXPECT_EQ(watcher.pressesLeftForWorld, 0);
}
