// Button clicks: a press and a release on the same button click once, through code callbacks
// and scene-set operations; releasing elsewhere, hidden buttons and non-interactable ones do not.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using uitest::PingCounter;
using uitest::PressWatcher;
using uitest::UiTestScene;

namespace {

// Drives one button with simulated pointer input and counts its clicks. Each fixture member is
// initialised from the one before it, so their order matters: the scene, the canvas in it, the box
// on the canvas, then the Button on the box. SetUp adds an Image and a code callback that raises
// clicks. The tests then press, move and release through the scene helper, or write touches
// straight into the world's pointer and step frames, and compare the count afterwards.
struct ButtonClickTest : ::testing::Test {
    UiTestScene ui;
    Object& canvas = ui.canvas("HUD");
    Object& startObject = ui.box(canvas, "StartButtonGreen", 100, 100, 300, 150);
    Button& start = startObject.addComponent<Button>();
    int clicks = 0;
    // The box spans x 100 to 400 and y 100 to 250, so this point is its centre; kElsewhere lies
    // well outside it.
    static constexpr Vec2 kOnStart{250, 175};
    static constexpr Vec2 kElsewhere{800, 1500};

    void SetUp() override {
        startObject.addComponent<Image>();
        start.onClick.add([this] { ++clicks; });
    }
};

}  // namespace

TEST_F(ButtonClickTest, APressAndReleaseOnTheButtonClicksOnceThroughCodeAndSceneListeners) {
    auto& manager = ui.scene.createObject("UIManager").addComponent<PingCounter>();
    // This operation names its target by object, component and method, and shares the event with
    // the callback from SetUp, so one click has to reach both.
    start.onClick.sceneActions().push_back({Ref<Object>(&manager.object()), "PingCounter", "Ping"});

    ui.press(kOnStart);
    EXPECT_EQ(clicks, 0);  // a click waits for the release
    ui.moveTo({260, 180});
    ui.release({260, 180});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(manager.pings, 1);

    ui.world.frame(uitest::kStep);  // nothing more without a new press
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClickTest, AReleaseAwayFromTheButtonOrAPressThatBeganElsewhereDoesNotClick) {
    ui.press(kOnStart);
    ui.moveTo(kElsewhere);
    ui.release(kElsewhere);
    EXPECT_EQ(clicks, 0);

    // The other way round: the release lands on the button, but the press did not start there, so
    // one matching end is not enough.
    ui.press(kElsewhere);
    ui.moveTo(kOnStart);
    ui.release(kOnStart);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClickTest, APressOnTheButtonsLabelClicksTheButton) {
    // The label covers the whole button and, as its child, lies on top. With raycastTarget set it
    // is what the pointer hits, so the click has to pass from the label up to its parent.
    Object& label = ui.box(startObject, "Label", 0, 0, 300, 150);
    label.addComponent<Text>().raycastTarget = true;
    ui.tap(kOnStart);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClickTest, AHiddenButtonCannotBeClicked) {
    auto& watcher = ui.scene.createObject("world").addComponent<PressWatcher>();
    startObject.setActive(false);
    ui.tap(kOnStart);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(watcher.pressesLeftForWorld, 1);  // nothing of the UI is there any more

    startObject.setActive(true);
    // This press lands on a visible button. Hiding it before the release must drop the click, even
    // though press and release are at the same point.
    ui.press(kOnStart);
    startObject.setActive(false);  // hidden while held, as a panel closing under the finger
    ui.release(kOnStart);
    startObject.setActive(true);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClickTest, ANonInteractableButtonTakesThePressButDoesNotClick) {
    auto& watcher = ui.scene.createObject("world").addComponent<PressWatcher>();
    start.interactable = false;
    ui.tap(kOnStart);
    EXPECT_EQ(clicks, 0);
    // The press stops at the button instead of falling through to the world, so a greyed-out
    // button still shields what lies behind it.
    EXPECT_EQ(watcher.pressesTakenByUi, 1);

    start.interactable = true;
    ui.tap(kOnStart);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClickTest, ARemovedCallbackNoLongerRunsAndTheOthersStill) {
    int other = 0;
    ListenerKey key = start.onClick.add([&] { ++other; });
    ui.tap(kOnStart);
    EXPECT_TRUE(start.onClick.remove(key));
    // A key works for one removal; using it again finds nothing and reports false.
    EXPECT_FALSE(start.onClick.remove(key));
    ui.tap(kOnStart);
    // Both taps reach the callback from SetUp, while the removed one heard just the first.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
}

TEST_F(ButtonClickTest, ATouchTapClicksLikeAMouseTapButACanceledTouchDoesNot) {
    struct TouchCase {
        TouchPhase lastPhase;
        int clicks;
    };
    for (TouchCase c : {TouchCase{TouchPhase::Ended, 1}, TouchCase{TouchPhase::Canceled, 0}}) {
        // Both cases run in the same fixture, so the count has to start again from zero.
        clicks = 0;
        PointerState& p = ui.world.pointer();
        p.position = kOnStart;
        p.addTouch({1, TouchPhase::Began, kOnStart});
        ui.world.frame(uitest::kStep);
        ui.world.frame(uitest::kStep);  // held still
        // The touch is changed in place, which relies on it still being at index 0 after two
        // frames of being held.
        p.touches[0].phase = c.lastPhase;
        ui.world.frame(uitest::kStep);
        EXPECT_EQ(clicks, c.clicks) << (c.lastPhase == TouchPhase::Ended ? "ended" : "canceled");
    }
}
