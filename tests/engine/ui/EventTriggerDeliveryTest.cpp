// What an event trigger hears from the pointer: down on press, up and click on release over
// it, drags once the press moves far enough, enter and exit as the pointer comes and goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using uitest::UiTestScene;

namespace {

// Checks the exact order of events an EventTrigger receives as the pointer moves, presses and
// releases. The listeningBox helper builds an element and registers one listener for each type in
// this list, and every event that arrives is written to heard as "name:event" and kept whole in
// events. The tests move the pointer through the scene helper and compare heard with the full
// expected sequence, so an extra or misplaced event fails as surely as a missing one. A type left
// out of this list would go unheard.
const UiEventType kAllTypes[] = {UiEventType::PointerEnter, UiEventType::PointerExit,  UiEventType::PointerDown,
                                 UiEventType::PointerUp,    UiEventType::PointerClick, UiEventType::BeginDrag,
                                 UiEventType::Drag,         UiEventType::EndDrag};

const char* nameOf(UiEventType type) {
    switch (type) {
        case UiEventType::PointerEnter: return "enter";
        case UiEventType::PointerExit: return "exit";
        case UiEventType::PointerDown: return "down";
        case UiEventType::PointerUp: return "up";
        case UiEventType::PointerClick: return "click";
        case UiEventType::BeginDrag: return "begin-drag";
        case UiEventType::Drag: return "drag";
        case UiEventType::EndDrag: return "end-drag";
    }
    // Reached just for a value outside the cases above; it also gives the function a return on
    // every path.
    return "?";
}

struct EventTriggerDeliveryTest : ::testing::Test {
    UiTestScene ui;  // 1080 x 1920: screen pixels are reference pixels
    Object& canvas = ui.canvas();
    std::vector<std::string> heard;
    // Filled in step with heard, so the same index in both describes the same event; the delta
    // checks below rely on this.
    std::vector<UiPointerEvent> events;

    // A trigger on an element that writes "name:event" for every event type.
    EventTrigger& listeningBox(Object& parent, const std::string& name, float x, float y, float w, float h) {
        Object& o = ui.box(parent, name, x, y, w, h);
        o.addComponent<Image>();
        auto& trigger = o.addComponent<EventTrigger>();
        // The listeners outlive this call, so each keeps its own copy of name and reaches the
        // fixture's lists through this.
        for (UiEventType type : kAllTypes)
            trigger.addListener(type, [this, name](const UiPointerEvent& e) {
                heard.push_back(name + ":" + nameOf(e.type));
                events.push_back(e);
            });
        return trigger;
    }
    // Near the top-right corner of the screen, outside each box these tests place.
    void awayFromEverything() { ui.moveTo({1000, 1900}); }
};

using Heard = std::vector<std::string>;

}  // namespace

TEST_F(EventTriggerDeliveryTest, ATapDeliversDownThenUpThenClick) {
    listeningBox(canvas, "food", 100, 100, 200, 200);
    ui.press({150, 150});
    EXPECT_EQ(heard, (Heard{"food:enter", "food:down"}));
    // 10 pixels from the press is under the drag threshold and still inside the box, so no drag
    // starts and the click stands.
    ui.release({160, 150});
    EXPECT_EQ(heard, (Heard{"food:enter", "food:down", "food:up", "food:click"}));
    EXPECT_EQ(events.back().position, (Vec2{160, 150}));
    // The press position stays where the pointer went down, while position follows it to the
    // release.
    EXPECT_EQ(events.back().pressPosition, (Vec2{150, 150}));
}

TEST_F(EventTriggerDeliveryTest, APressCarriedAwayDragsAndEndsWithUpButNoClick) {
    listeningBox(canvas, "food", 100, 100, 200, 200);
    ui.press({150, 150});
    // A single jump both leaves the box and passes the threshold, so the exit is heard before the
    // drag begins. The pressed element goes on hearing the drag and the up although the pointer is
    // no longer over it.
    ui.moveTo({900, 900});
    ui.release({900, 900});
    EXPECT_EQ(heard, (Heard{"food:enter", "food:down", "food:exit", "food:begin-drag", "food:drag", "food:up",
                            "food:end-drag"}));
}

TEST_F(EventTriggerDeliveryTest, APressThatMovesPastTheThresholdDragsAndStillClicksOverItself) {
    listeningBox(canvas, "food", 0, 0, 600, 600);
    ui.press({100, 100});
    ui.moveTo({110, 100});  // under the 20 pixel threshold: not yet a drag
    EXPECT_EQ(heard, (Heard{"food:enter", "food:down"}));
    // Now 30 pixels from the press, past the threshold of 20. The begin and the first drag arrive
    // in the same step, and that drag's delta counts from the previous position, not from the
    // press.
    ui.moveTo({130, 100});
    ui.moveTo({130, 100});  // held still: no drag event
    ui.moveTo({140, 120});
    ui.release({140, 120});
    EXPECT_EQ(heard, (Heard{"food:enter", "food:down", "food:begin-drag", "food:drag", "food:drag", "food:up",
                            "food:click", "food:end-drag"}));
    EXPECT_EQ(events[3].delta, (Vec2{20, 0}));   // the first drag: 110 -> 130
    EXPECT_EQ(events[4].delta, (Vec2{10, 20}));  // 130 -> 140, 100 -> 120
}

TEST(EventTriggerDragThresholdTest, TheDragThresholdScalesWithTheCanvas) {
    UiTestScene small(540, 960);
    // At half scale this box covers 300 x 300 screen pixels, so both moves stay inside it and
    // distance alone decides.
    Object& o = small.box(small.canvas(), "food", 0, 0, 600, 600);
    auto& trigger = o.addComponent<EventTrigger>();
    int drags = 0;
    trigger.addListener(UiEventType::BeginDrag, [&](const UiPointerEvent&) { ++drags; });
    small.press({50, 50});
    small.moveTo({59, 50});  // 9 screen pixels are 18 reference pixels
    EXPECT_EQ(drags, 0);
    // 11 screen pixels are 22 reference pixels, just past the threshold of 20.
    small.moveTo({61, 50});
    EXPECT_EQ(drags, 1);
}

TEST_F(EventTriggerDeliveryTest, DraggingAListUnderAButtonCancelsTheButtonsClick) {
    EventTrigger& list = listeningBox(canvas, "list", 0, 0, 600, 600);
    Object& buttonObject = ui.box(list.object(), "button", 100, 100, 200, 100);
    buttonObject.addComponent<Image>();
    int clicks = 0;
    buttonObject.addComponent<Button>().onClick.add([&] { ++clicks; });

    ui.press({150, 150});
    // 40 pixels up starts a drag, yet y 190 is still on the button, which spans 100 to 200. The
    // click is therefore lost to the list's drag and not to leaving the button.
    ui.moveTo({150, 190});
    ui.release({150, 190});
    EXPECT_EQ(clicks, 0);
    // The list hears enter and down although the pointer is on its child, but gets no click of its
    // own.
    EXPECT_EQ(heard, (Heard{"list:enter", "list:down", "list:begin-drag", "list:drag", "list:up", "list:end-drag"}));

    // A tap that does not move still clicks, so the drag has left nothing behind that blocks the
    // button.
    ui.tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTriggerDeliveryTest, EnterAndExitFollowThePointerFromElementToElement) {
    listeningBox(canvas, "left", 0, 0, 100, 100);
    listeningBox(canvas, "right", 100, 0, 100, 100);
    ui.moveTo({50, 50});
    // Moving within the same element adds neither a second enter nor an exit.
    ui.moveTo({60, 50});
    ui.moveTo({150, 50});
    awayFromEverything();
    // The element being left hears its exit before the next one hears its enter.
    EXPECT_EQ(heard, (Heard{"left:enter", "left:exit", "right:enter", "right:exit"}));
}

TEST_F(EventTriggerDeliveryTest, ADisabledTriggerHearsNothingAndLetsThePressThrough) {
    EventTrigger& trigger = listeningBox(canvas, "food", 100, 100, 200, 200);
    trigger.setEnabled(false);
    // The Image would take the press by itself even with the trigger disabled, so it has to be
    // switched off too before the world can get the press.
    trigger.object().getComponent<Image>()->raycastTarget = false;
    auto& watcher = ui.scene.createObject("world").addComponent<uitest::PressWatcher>();
    ui.tap({150, 150});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(watcher.pressesLeftForWorld, 1);
}
