// Listener lists: scene operations run before code callbacks, and listeners may add or remove
// listeners (themselves included) while the list runs, even when the list moves meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventTrigger.h"
#include "engine/ui/ListenerList.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Members are built in the order declared, so `world` has to stay above `object`, which is made
// from it. The callbacks below hold `heard` by reference and append to it as they run, so its
// contents are the order of the calls.
struct UiListenerListTest : ::testing::Test {
    World world;
    Object& object = world.createScene("ui", 1).createObject("listener");
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(UiListenerListTest, SceneOperationsRunFirstThenCallbacksInTheOrderAdded) {
    auto& counter = object.addComponent<uitest::PingCounter>();
    ListenerList<> list;
    // The count is read when the callback runs, not when it is added: 1 means "Ping" has already
    // been answered, while 0 would record "a before the scene".
    list.add([&] { heard.push_back(counter.pings == 1 ? "a after the scene" : "a before the scene"); });
    list.add([&] { heard.push_back("b"); });
    // Pushed after both callbacks, so the expected order can't come from the order of adding.
    list.sceneActions().push_back({Ref<Object>(&object), "PingCounter", "Ping"});
    list.invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"a after the scene", "b"}));
}

TEST_F(UiListenerListTest, ACallbackMayRemoveItselfAndAddAnotherThatRunsFromTheNextEventOn) {
    ListenerList<int> list;
    // Declared before the callback that captures it: the lambda reads the key only when it runs,
    // and by then `add` has returned and the key is stored.
    ListenerKey once = 0;
    once = list.add([&](int n) {
        heard.push_back("once " + std::to_string(n));
        list.remove(once);
        list.add([&](int m) { heard.push_back("added " + std::to_string(m)); });
    });
    list.add([&](int n) { heard.push_back("always " + std::to_string(n)); });

    list.invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"once 1", "always 1"}));
    // Two at the start, less "once", plus "added". The new callback is already counted here
    // although event 1 did not reach it.
    EXPECT_EQ(list.callbackCount(), 2u);
    heard.clear();
    list.invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"always 2", "added 2"}));
}

TEST_F(UiListenerListTest, ACallbackRemovedByAnEarlierOneDoesNotRunAndRemoveAllInsideARunStopsTheRest) {
    ListenerList<> list;
    ListenerKey second = 0;
    list.add([&] {
        heard.push_back("first");
        list.remove(second);
    });
    // The first callback sees this key through its reference, so the assignment only has to happen
    // before `invoke`.
    second = list.add([&] { heard.push_back("second"); });
    list.invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));

    ListenerList<> clearing;
    clearing.add([&] {
        heard.push_back("clearer");
        clearing.removeAll();
    });
    clearing.add([&] { heard.push_back("never"); });
    clearing.invoke();
    // The second run shows that the removal lasts: "clearer" would be heard twice if its own entry
    // had survived the first.
    clearing.invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "clearer"}));
    EXPECT_EQ(clearing.callbackCount(), 0u);
}

TEST_F(UiListenerListTest, AListenerThatAppendsEntriesToItsOwnTriggerKeepsRunningSafely) {
    auto& trigger = object.addComponent<EventTrigger>();
    trigger.addListener(UiEventType::PointerDown, [&](const UiPointerEvent&) {
        // Each new type appends an entry, moving the entry that is running right now.
        for (UiEventType type :
             {UiEventType::PointerUp, UiEventType::Drag, UiEventType::BeginDrag, UiEventType::EndDrag})
            trigger.addListener(type, [&](const UiPointerEvent&) { heard.push_back("late"); });
        // Reached after four appends, and `heard` is found through the running callback's own
        // captures. If moving the entries destroyed that callback, this line would read captures
        // that no longer exist.
        heard.push_back("down, after appending");
    });
    trigger.addListener(UiEventType::PointerDown, [&](const UiPointerEvent&) { heard.push_back("down, second"); });
    trigger.deliver({UiEventType::PointerDown, {}, {}, {}});
    EXPECT_EQ(heard, (std::vector<std::string>{"down, after appending", "down, second"}));
    // Both PointerDown listeners share one entry, and the four types added during the run make
    // five. Their "late" callbacks stay silent because only PointerDown is delivered.
    EXPECT_EQ(trigger.entries.size(), 5u);
}
