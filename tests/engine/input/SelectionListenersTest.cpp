// The listener list behind selection events: called in the order added, and safe against
// listeners that add or remove listeners while an event is being raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Listeners.h"

using engine::Listeners;

TEST(SelectionListenersTest, ListenersHearEventsInTheOrderTheyWereAdded) {
    Listeners<int> listeners;
    std::vector<std::string> heard;
    listeners.add([&](int n) { heard.push_back("a" + std::to_string(n)); });
    auto b = listeners.add([&](int n) { heard.push_back("b" + std::to_string(n)); });
    listeners.raise(1);
    listeners.remove(b);
    listeners.raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(SelectionListenersTest, AddingOrRemovingDuringAnEventTakesEffectFromTheNextOne) {
    Listeners<> listeners;
    std::vector<std::string> heard;
    Listeners<>::Id once = 0, later = 0;
    once = listeners.add([&] {
        heard.push_back("once");
        listeners.remove(once);  // removes itself while running
        later = listeners.add([&] { heard.push_back("later"); });
    });
    listeners.add([&] {
        heard.push_back("second");
        listeners.remove(later);  // not yet called, so never called
    });
    listeners.raise();
    listeners.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "second", "second"}));
}
