// Hit tests from screen points: the topmost element that takes presses, by canvas sort order
// and draw order; inactive elements, disabled components and decorations are passed through.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using uitest::UiTestScene;

namespace {

// Asks the UI system which object lies under a screen point. The fixture supplies one canvas at
// the default sort order, a shorthand for the hit test and a helper for boxes with an Image, which
// takes presses unless told otherwise. The tests lay out overlapping or neighbouring boxes, probe
// single points and compare the object returned, with null meaning that nothing there takes the
// press. Several change the scene between two probes without stepping a frame, so each probe has
// to work from the current state.
struct UiHitTestTest : ::testing::Test {
    UiTestScene ui;
    Object& canvas = ui.canvas("HUD");
    Object* hit(Vec2 at) { return UiSystem::of(ui.world).hitTest(at); }
    Object& imageBox(Object& parent, std::string name, float x, float y, float w, float h) {
        Object& o = ui.box(parent, std::move(name), x, y, w, h);
        o.addComponent<Image>();
        return o;
    }
};

}  // namespace

TEST_F(UiHitTestTest, LaterSiblingsAndChildrenLieOnTop) {
    Object& back = imageBox(canvas, "back", 0, 0, 500, 500);
    Object& front = imageBox(canvas, "front", 100, 100, 100, 100);
    // Made last but a child of back, so it is placed relative to back; it covers 300 to 400 both
    // ways and does not overlap front.
    Object& child = imageBox(back, "child", 300, 300, 100, 100);
    EXPECT_EQ(hit({150, 150}), &front);
    EXPECT_EQ(hit({350, 350}), &child);
    EXPECT_EQ(hit({50, 50}), &back);
    EXPECT_EQ(hit({700, 700}), nullptr);
}

TEST_F(UiHitTestTest, AHigherSortOrderCanvasIsOnTopWhateverTheOrderTheyWereMade) {
    Object& popup = ui.canvas("Popup", 10);
    Object& onPopup = imageBox(popup, "onPopup", 0, 0, 500, 500);
    // Added after the popup's box, yet it stays underneath: the canvas order is settled before the
    // order of elements.
    Object& onHud = imageBox(canvas, "onHud", 0, 0, 500, 500);
    EXPECT_EQ(hit({10, 10}), &onPopup);
    // Written straight to the field; the very next hit test must already use the new order.
    popup.getComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(hit({10, 10}), &onHud);
}

TEST_F(UiHitTestTest, CanvasesOfTheSameSortOrderStackInTheOrderTheyWereEnabled) {
    Object& second = ui.canvas("Second");
    Object& onFirst = imageBox(canvas, "onFirst", 0, 0, 500, 500);
    Object& onSecond = imageBox(second, "onSecond", 0, 0, 500, 500);
    EXPECT_EQ(hit({10, 10}), &onSecond);
    // Switching the canvas off and on counts as enabling it anew, which moves it behind Second in
    // the order and so on top of it.
    canvas.setActive(false);
    canvas.setActive(true);
    EXPECT_EQ(hit({10, 10}), &onFirst);
}

TEST_F(UiHitTestTest, InactiveElementsAndTheirChildrenAreNotHit) {
    Object& back = imageBox(canvas, "back", 0, 0, 500, 500);
    Object& panel = imageBox(canvas, "panel", 0, 0, 500, 500);
    // The button itself stays active; it is its parent that gets hidden, and the hit must then
    // fall through to back, which covers the same area.
    Object& button = imageBox(panel, "button", 100, 100, 100, 100);
    button.addComponent<Button>();
    panel.setActive(false);
    EXPECT_EQ(hit({150, 150}), &back);
    canvas.setActive(false);
    EXPECT_EQ(hit({150, 150}), nullptr);
}

TEST_F(UiHitTestTest, OnlyRaycastTargetsButtonsAndTriggersTakePresses) {
    Object& back = imageBox(canvas, "back", 0, 0, 1000, 1000);
    // The boxes from here on stand side by side, each 100 wide, so every probe below lands in the
    // middle of exactly one of them, with back underneath.
    imageBox(canvas, "decoration", 0, 0, 100, 100).getComponent<Image>()->raycastTarget = false;
    // Unlike an Image, a Text is passed through by default; catcher below has to set raycastTarget
    // to be hit.
    ui.box(canvas, "label", 100, 0, 100, 100).addComponent<Text>().setText("LEVEL 1");
    Object& catcher = ui.box(canvas, "catcher", 200, 0, 100, 100);
    catcher.addComponent<Text>().raycastTarget = true;
    // A Button takes presses without any Image or Text beside it, and so does the trigger below.
    Object& bareButton = ui.box(canvas, "bareButton", 300, 0, 100, 100);
    bareButton.addComponent<Button>();
    Object& bareTrigger = ui.box(canvas, "bareTrigger", 400, 0, 100, 100);
    bareTrigger.addComponent<EventTrigger>();
    Object& disabled = imageBox(canvas, "disabledImage", 500, 0, 100, 100);
    disabled.getComponent<Image>()->setEnabled(false);
    // Has no Image, Text, Button or trigger, so it only groups and the press goes to back.
    ui.box(canvas, "group", 600, 0, 100, 100);

    EXPECT_EQ(hit({50, 50}), &back);   // a decoration lets the press through
    EXPECT_EQ(hit({150, 50}), &back);  // so does a plain label
    EXPECT_EQ(hit({250, 50}), &catcher);
    EXPECT_EQ(hit({350, 50}), &bareButton);
    EXPECT_EQ(hit({450, 50}), &bareTrigger);
    EXPECT_EQ(hit({550, 50}), &back);
    EXPECT_EQ(hit({650, 50}), &back);
}

TEST_F(UiHitTestTest, ThePointHitsWhereTheElementIsScaledTo) {
    Object& badge = imageBox(canvas, "badge", 500, 500, 100, 100);
    EXPECT_EQ(hit({650, 650}), nullptr);
    // The badge now reaches from 500 to 700 both ways, which takes in the point that missed
    // before.
    badge.transform().setLocalScale({2, 2, 1});  // about its bottom-left corner
    EXPECT_EQ(hit({650, 650}), &badge);
}

TEST_F(UiHitTestTest, EveryChangeSinceTheLastTestIsSeen) {
    Object& panel = imageBox(canvas, "panel", 0, 0, 100, 100);
    EXPECT_EQ(hit({50, 50}), &panel);

    panel.getComponent<RectTransform>()->anchoredPosition = {200, 0};  // slid by a tween, say
    EXPECT_EQ(hit({50, 50}), nullptr);
    EXPECT_EQ(hit({250, 50}), &panel);
    panel.transform().setLocalScale({2, 2, 1});
    // Doubled about its corner at (200, 0), the panel spans 200 to 400 by 0 to 200, so this point
    // is hit just because of the scale.
    EXPECT_EQ(hit({350, 150}), &panel);

    panel.getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(hit({250, 50}), nullptr);
    // The panel's scale carries over: this 50 x 50 box covers 200 to 300 by 0 to 100 on screen. It
    // can be hit even though its parent no longer takes presses.
    Object& label = ui.box(panel, "label", 0, 0, 50, 50);
    label.addComponent<Button>();
    EXPECT_EQ(hit({250, 50}), &label);
    label.getComponent<Button>()->setEnabled(false);
    EXPECT_EQ(hit({250, 50}), nullptr);
    // Enabled again so that the final miss can come only from destroy.
    label.getComponent<Button>()->setEnabled(true);
    label.destroy();
    EXPECT_EQ(hit({250, 50}), nullptr) << "marked for removal, it is passed through at once";
}
