// Static events: snapshot semantics, identity-based removal, plain functions, freed listeners,
// and adds and removes racing from several threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/flow/StaticEvent.h"

using namespace engine;

namespace {

// Raises events and compares the calls recorded here, in order, with what the subscriptions should
// give. Listeners append their name and the method called, so one list shows order, repeats and
// omissions together. Some listeners change the event from inside a raise, which is where the
// snapshot rule shows: a raise calls those subscribed when it began, and changes count from the
// next one. The list is shared by the tests and unsynchronised, so it is cleared before each test
// and the threaded test never raises.
std::vector<std::string> calls;

struct Listener {
    std::string name;
    // Needed only by the methods that change the event while it is being raised; it stays null for
    // the rest.
    StaticEvent* event = nullptr;
    void onA() { calls.push_back(name + ".a"); }
    void onB() { calls.push_back(name + ".b"); }
    void onConst() const { calls.push_back(name + ".const"); }
    void removeSelf() {
        calls.push_back(name + ".removeSelf");
        event->remove(this, &Listener::removeSelf);
    }
    void addOther();
    Listener* other = nullptr;
};

void Listener::addOther() {
    calls.push_back(name + ".addOther");
    event->add(other, &Listener::onA);
}

void plainOne() { calls.push_back("plainOne"); }
void plainTwo() { calls.push_back("plainTwo"); }

struct Base {
    virtual ~Base() = default;
    virtual void hook() { calls.push_back("base"); }
};
struct Derived : Base {
    void hook() override { calls.push_back("derived"); }
};

class Watcher : public Component {
    ENGINE_COMPONENT(Watcher)
public:
    void onLevelStart() { calls.push_back("watcher"); }
};

// Declared as game code would: constant-initialised, no constructor runs at start-up.
static StaticEvent LevelStart;
// With constinit the build fails if the initialiser needs code at start-up, so the event is usable
// however early another static touches it.
constinit StaticEvent ConstantlyInitialised;

class StaticEventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    StaticEvent event;
};

}  // namespace

TEST_F(StaticEventTest, RaisingWithNoListenersDoesNothing) {
    event.raise();
    LevelStart.raise();
    ConstantlyInitialised();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(event.empty());
}

TEST_F(StaticEventTest, ListenersAreCalledInTheOrderAdded) {
    Listener a{"a"}, b{"b"};
    event.add(&a, &Listener::onA);
    event.add(&plainOne);
    event.add(&b, &Listener::onB);
    // The same object with a second method is a subscription of its own, hence four listeners from
    // two objects and a function. A const method is accepted as well.
    event.add(&a, &Listener::onConst);
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.a", "plainOne", "b.b", "a.const"}));
    EXPECT_EQ(event.listenerCount(), 4u);
}

TEST_F(StaticEventTest, RemovalFindsTheSubscriptionByObjectAndOperation) {
    Listener a{"a"}, b{"b"};
    event.add(&a, &Listener::onA);
    event.add(&b, &Listener::onA);
    event.add(&a, &Listener::onB);
    event.add(&plainOne);
    event.add(&plainTwo);
    event.remove(&a, &Listener::onA);  // not b's onA, not a's onB
    event.remove(&plainOne);
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.a", "a.b", "plainTwo"}));
}

TEST_F(StaticEventTest, RemovingWhatWasNeverAddedChangesNothing) {
    Listener a{"a"}, b{"b"};
    event.add(&a, &Listener::onA);
    event.remove(&b, &Listener::onA);
    event.remove(&a, &Listener::onB);
    event.remove(&plainOne);
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.a"}));
}

TEST_F(StaticEventTest, AddedTwiceIsCalledTwiceAndEachRemoveTakesOne) {
    event.add(&plainOne);
    event.add(&plainTwo);
    event.add(&plainOne);
    // Taking the last match leaves plainOne, plainTwo; taking the first would leave plainTwo,
    // plainOne, and the order check below would fail.
    event.remove(&plainOne);  // the last one added
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"plainOne", "plainTwo"}));
    event.remove(&plainOne);
    event.remove(&plainTwo);
    EXPECT_TRUE(event.empty());
}

TEST_F(StaticEventTest, AListenerThatRemovesItselfDuringARaiseIsStillCalledThisTime) {
    Listener a{"a", &event}, b{"b"};
    event.add(&a, &Listener::removeSelf);
    event.add(&b, &Listener::onA);
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.removeSelf", "b.a"}));
    calls.clear();
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.a"}));
}

TEST_F(StaticEventTest, AListenerRemovedByAnEarlierOneDuringARaiseIsStillCalledThisTime) {
    struct Remover {
        StaticEvent* event;
        Listener* victim;
        void go() {
            calls.push_back("remover");
            event->remove(victim, &Listener::onA);
        }
    };
    Listener victim{"victim"};
    Remover r{&event, &victim};
    event.add(&r, &Remover::go);
    event.add(&victim, &Listener::onA);
    event.raise();
    // On this second raise the victim is gone, and the remover's repeated remove finds nothing to
    // take, so only "remover" is added.
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "victim.a", "remover"}));
}

TEST_F(StaticEventTest, AListenerAddedDuringARaiseIsFirstCalledNextTime) {
    Listener b{"b"};
    Listener a{"a", &event};
    a.other = &b;
    event.add(&a, &Listener::addOther);
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.addOther"}));
    calls.clear();
    // Without this, the second raise would log "a.addOther" again and subscribe b once more.
    event.remove(&a, &Listener::addOther);
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.a"}));
}

TEST_F(StaticEventTest, VirtualMethodsDispatchAndAreNamedThroughTheBase) {
    Derived d;
    event.add(&d, &Base::hook);
    event.raise();
    // Added through a Derived pointer and removed through a Base pointer: both must come down to
    // the same identity, or the second raise would log "derived" again.
    event.remove(static_cast<Base*>(&d), &Base::hook);
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"derived"}));
}

TEST_F(StaticEventTest, AFreedComponentListenerIsSkipped) {
    World world;
    Scene& scene = world.createScene("level", 1);
    Object& o = scene.createObject("watcher");
    Watcher& w = o.addComponent<Watcher>();
    LevelStart.add(&w, &Watcher::onLevelStart);
    LevelStart.raise();
    o.destroy();
    // destroy() only marks the object; stepping a frame lets the Watcher be freed before the next
    // raise.
    world.frame(0.1f);
    LevelStart.raise();  // the forgotten subscription must not reach freed memory
    EXPECT_EQ(calls, (std::vector<std::string>{"watcher"}));
    // LevelStart is static and outlives the test and its world, so the stale subscription is
    // dropped here.
    LevelStart.clear();
    EXPECT_TRUE(LevelStart.empty());
}

TEST_F(StaticEventTest, AddsAndRemovesFromSeveralThreadsAllLand) {
    constexpr int kThreads = 4, kEach = 500;
    // Sized up front so that the addresses handed to the event stay valid. Index t * kEach + i
    // gives each thread its own 500 listeners, from 0 up to 3 * 500 + 499 = 1999.
    std::vector<Listener> listeners(kThreads * kEach);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) event.add(&listeners[t * kEach + i], &Listener::onA);
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(event.listenerCount(), static_cast<std::size_t>(kThreads * kEach));
    // Destroying a std::thread that is still joinable ends the program, so the joins must come
    // first.
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; i += 2) event.remove(&listeners[t * kEach + i], &Listener::onA);
        });
    for (auto& th : threads) th.join();
    // Each thread removes its even i, 250 of 500, so 1000 of the 2000 subscriptions remain. A lost
    // removal would leave the count higher.
    EXPECT_EQ(event.listenerCount(), static_cast<std::size_t>(kThreads * kEach / 2));
}
