// The event-trigger listener helpers: they work on the first entry of a type, adding to a type
// without an entry appends one, and removing from a type without one changes nothing.
#include <gtest/gtest.h>

#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Exercises the trigger's helpers for adding and removing listeners without any canvas or pointer.
// The fixture puts a bare trigger on an object, record makes callbacks that note their own name,
// and fire hands the trigger an event directly. Each test arranges entries, changes them through
// the helpers and fires a type; the names in heard then show which callbacks ran and in what
// order.
struct EventTriggerListenerTest : ::testing::Test {
    World world;
    Object& object = world.createScene("ui", 1).createObject("trigger");
    EventTrigger& trigger = object.addComponent<EventTrigger>();
    std::vector<std::string> heard;

    // The returned callback holds its own copy of what, since it runs long after this call has
    // ended.
    EventTrigger::Callback record(std::string what) {
        return [this, what](const UiPointerEvent&) { heard.push_back(what); };
    }
    // Delivery here goes by the type alone, so the other event fields are left empty.
    void fire(UiEventType type) { trigger.deliver({type, {}, {}, {}}); }
};

}  // namespace

TEST_F(EventTriggerListenerTest, AddingToATypeWithoutAnEntryAppendsExactlyOneAndASecondAddJoinsIt) {
    // An entry of another type comes first, so the helper has to match by type; the entry it
    // appends lands at index 1.
    trigger.entries.emplace_back().eventType = UiEventType::PointerUp;
    trigger.addListener(UiEventType::PointerDown, record("first"));
    ASSERT_EQ(trigger.entries.size(), 2u);
    EXPECT_EQ(trigger.entries[1].eventType, UiEventType::PointerDown);

    trigger.addListener(UiEventType::PointerDown, record("second"));
    ASSERT_EQ(trigger.entries.size(), 2u);
    EXPECT_EQ(trigger.entries[1].listeners.callbackCount(), 2u);

    fire(UiEventType::PointerDown);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventTriggerListenerTest, HelpersWorkOnTheFirstEntryOfATypeWhileDeliveryRunsEveryEntry) {
    // Neither entry is given a type, so the test leans on PointerClick being the default, which
    // the firstEntry check below confirms.
    trigger.entries.resize(2);  // two click entries, as a scene may hold
    // Added to the entry directly, because addListener would put it in the first one.
    trigger.entries[1].listeners.add(record("second entry"));
    ListenerKey key = trigger.addListener(UiEventType::PointerClick, record("first entry"));
    EXPECT_EQ(trigger.entries.size(), 2u);
    EXPECT_EQ(trigger.firstEntry(UiEventType::PointerClick), &trigger.entries[0]);

    fire(UiEventType::PointerClick);
    // The first entry's callback was added last but runs first: delivery follows the order of the
    // entries, not the order of adding.
    EXPECT_EQ(heard, (std::vector<std::string>{"first entry", "second entry"}));

    heard.clear();
    EXPECT_TRUE(trigger.removeListener(UiEventType::PointerClick, key));
    fire(UiEventType::PointerClick);
    EXPECT_EQ(heard, (std::vector<std::string>{"second entry"}));

    heard.clear();
    trigger.addListener(UiEventType::PointerClick, record("again"));
    trigger.removeAllListeners(UiEventType::PointerClick);  // the first entry only
    fire(UiEventType::PointerClick);
    EXPECT_EQ(heard, (std::vector<std::string>{"second entry"}));
}

TEST_F(EventTriggerListenerTest, RemovingFromATypeWithoutAnEntryChangesNothing) {
    ListenerKey key = trigger.addListener(UiEventType::Drag, record("drag"));
    // The key is valid, but for Drag. Looking under BeginDrag finds no entry, so the call returns
    // false and the drag callback stays.
    EXPECT_FALSE(trigger.removeListener(UiEventType::BeginDrag, key));
    trigger.removeAllListeners(UiEventType::EndDrag);
    // Still just the Drag entry: unlike adding, removing never creates an entry for a type that
    // has none.
    EXPECT_EQ(trigger.entries.size(), 1u);
    fire(UiEventType::Drag);
    EXPECT_EQ(heard, (std::vector<std::string>{"drag"}));
}

TEST_F(EventTriggerListenerTest, RemovingAllTakesTheCodeCallbacksAndKeepsTheOperationsSetInTheScene) {
    auto& counter = object.addComponent<uitest::PingCounter>();
    EventTriggerEntry& entry = trigger.entries.emplace_back();
    entry.eventType = UiEventType::PointerDown;
    entry.listeners.sceneActions().push_back({Ref<Object>(&object), "", "Ping"});
    // Joins the entry made above, so the callback and the scene operation sit side by side and the
    // removal has to tell them apart.
    trigger.addListener(UiEventType::PointerDown, record("code"));

    trigger.removeAllListeners(UiEventType::PointerDown);
    fire(UiEventType::PointerDown);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(counter.pings, 1);
}
