// The shell's small pieces: vector helpers, seeded picks and shuffles, the singleton cache,
// and the analytics and haptics adapters in a boot scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/Social.h"
#include "game/shell/AnalyticsManager.h"
#include "game/shell/ExtensionMethods.h"
#include "game/shell/HapticManager.h"
#include "game/shell/Helper.h"
#include "game/shell/Singleton.h"

using namespace engine;
using namespace Quorvane::Games;
using namespace Quorvane::Games::Managers;

// These tests drive the shell helpers directly, and most build their own World, since random
// draws, scenes and frames all come from it. Tests that need a service install a local fake
// through a static install call before adding the component that uses it, then read what the fake
// recorded. They install null at the end, because the pointer would otherwise outlive the local.
// Timing is checked by stepping frames of one sixtieth of a second by hand.
TEST(ExtensionMethodsTest, FlatHelpersDropTheHeight) {
    EXPECT_EQ(ExtensionMethods::Flattened({1, 2, 3}), Vec3(1, 0, 3));
    // The points differ by 3 in x and 4 in z, so the distance is 5; the height difference of 12
    // must not count.
    EXPECT_FLOAT_EQ(ExtensionMethods::FlatDistance({0, 5, 0}, {3, -7, 4}), 5.0f);
}

TEST(ExtensionMethodsTest, ChangeYMovesOnlyTheHeightAndReturnsTheNewPosition) {
    World world;
    Object& o = world.createScene("s").createObject("o");
    o.transform().setPosition({1, 2, 3});
    EXPECT_EQ(ExtensionMethods::ChangeY(o.transform(), 9), Vec3(1, 9, 3));
    EXPECT_EQ(o.transform().position(), Vec3(1, 9, 3));
}

TEST(ExtensionMethodsTest, ShuffleKeepsEveryElementOnceAndReachesBothOrdersOfTwo) {
    World world;
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7};
    ExtensionMethods::Shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    // The first element tells the order: {0, 1} marks seen[0] and {1, 0} marks seen[1]. With fair
    // draws, fifty rounds miss one of the orders about once in 2^49 runs.
    bool seen[2] = {false, false};
    for (int i = 0; i < 50; ++i) {
        std::vector<int> two{0, 1};
        ExtensionMethods::Shuffle(two);
        seen[two[0]] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// A shuffle of one element must still advance the world's generator, so that a seeded run gives
// the same later numbers whatever the list sizes. Had the shuffle skipped its draw, afterShuffle
// would be the first number after the seed instead of the second.
TEST(ExtensionMethodsTest, EveryPickAndShuffleConsumesOneDrawEvenWhenThereIsNothingToMove) {
    World world;
    std::vector<int> one{42};
    world.random().setSeed(7);
    ExtensionMethods::Shuffle(one);
    int afterShuffle = world.random().range(0, 1000000);
    world.random().setSeed(7);
    // This discarded draw stands in for the one the shuffle made; only the number of draws matters
    // here, not the range.
    world.random().range(0, 1000);
    EXPECT_EQ(afterShuffle, world.random().range(0, 1000000));
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST(ExtensionMethodsTest, RandomItemOfAnEmptyCollectionRaisesWithItsMessage) {
    World world;
    std::vector<int> empty;
    try {
        ExtensionMethods::RandomItem(empty);
        // Without this, a call that returned normally would skip the catch block and the test
        // would pass.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    // A fixed-size array must refuse an empty pick just as a vector does.
    std::array<int, 0> none{};
    EXPECT_THROW(ExtensionMethods::RandomItem(none), std::out_of_range);
    std::vector<int> some{4, 5};
    int picked = ExtensionMethods::RandomItem(some);
    EXPECT_TRUE(picked == 4 || picked == 5);
}

namespace {
class Board : public Singleton<Board> {
    ENGINE_COMPONENT(Board)
};
}  // namespace

// The null found before any Board exists must not stick, and after the unload the cache must give
// null rather than a pointer to the destroyed component.
TEST(SingletonTest, InstanceFindsTheNewSceneObjectAfterTheCachedOneIsGone) {
    World world;
    EXPECT_EQ(Singleton<Board>::Instance(), nullptr);
    Scene& first = world.createScene("first", 1);
    Board& a = first.createObject("board").addComponent<Board>();
    EXPECT_EQ(Board::Instance(), &a);
    world.unloadScene(first);
    EXPECT_EQ(Board::Instance(), nullptr);
    Board& b = world.createScene("second", 2).createObject("board").addComponent<Board>();
    EXPECT_EQ(Board::Instance(), &b);
}

TEST(AnalyticsManagerTest, LaunchStartsTheSocialPlatformThenAnalyticsAndSaysSo) {
    World world;
    RecordingAnalytics analytics;
    LocalSocial social;
    // Both services go in before the component is added, because adding it initializes the social
    // platform at once, before any frame.
    Analytics::install(&analytics);
    Social::install(&social);
    MemoryLogSink log;
    ScopedLogSink attach(log);
    Object& boot = world.createScene("boot", 0).createObject("Managers");
    boot.addComponent<AnalyticsManager>();
    EXPECT_TRUE(social.isInitialized());
    EXPECT_FALSE(analytics.startCalled);  // analytics waits for start
    world.frame(1.0f / 60);
    EXPECT_TRUE(analytics.startCalled);
    EXPECT_TRUE(log.contains("Orlet Initialized"));
    // The manager's object has left the boot scene for the persistent one, so unloading the boot
    // scene does not take it away.
    EXPECT_EQ(boot.scene(), &world.persistentScene());

    AnalyticsManager::LogLevelCompleteEvent(5, std::nullopt);
    AnalyticsManager::LogLevelCompleteEvent(5, 120);
    ASSERT_EQ(analytics.events.size(), 2u);
    // A level completed without a score sends an event whose score reads as absent, while the
    // second event carries 120.
    EXPECT_FALSE(analytics.events[0].parameters.getInt("score"));
    EXPECT_EQ(analytics.events[1].parameters.getInt("score"), 120);
    Analytics::install(nullptr);
    Social::install(nullptr);
}

TEST(AnalyticsManagerTest, AFailedSocialStartIsOnlyLogged) {
    World world;
    LocalSocial social;
    social.failInitialization = true;
    Social::install(&social);
    MemoryLogSink log;
    // The sink must be attached before the component is added, since the failure is logged during
    // that call and no frame is run.
    ScopedLogSink attach(log);
    world.createScene("boot", 0).createObject("Managers").addComponent<AnalyticsManager>();
    EXPECT_TRUE(log.contains("Failed to Initialize the Social SDK"));
    EXPECT_EQ(social.activations, 0);
    Social::install(nullptr);
}

// Even None reaches the device layer as a play, with kind 9, rather than being filtered out.
TEST(HapticManagerTest, PlaysByTheKindsNumberWithoutFallbacks) {
    World world;
    RecordingHaptics haptics;
    Haptics::install(&haptics);
    world.createScene("boot", 0).createObject("Managers").addComponent<HapticManager>();
    EXPECT_EQ(haptics.prepared, 1);
    HapticManager::Haptic(HapticType::None);
    ASSERT_EQ(haptics.plays.size(), 1u);
    EXPECT_EQ(haptics.plays[0].kind, 9);
    EXPECT_FALSE(haptics.plays[0].options.fallbackToVibration);
    EXPECT_EQ(haptics.plays[0].options.controllerId, -1);
    Haptics::install(nullptr);
}

// Both callbacks share the single PointerDown entry, so the first delivery counts 2. Removing one
// by its key leaves the other, which brings the count to 3, and after the removal of all it stays
// there.
TEST(ExtensionMethodsTest, AddListenerMakesOneEntryPerTypeAndRemoveTakesItBack) {
    World world;
    auto& trigger = world.createScene("s").createObject("card").addComponent<EventTrigger>();
    int calls = 0;
    ListenerKey first = ExtensionMethods::AddListener(trigger, UiEventType::PointerDown,
                                                      [&](const UiPointerEvent&) { ++calls; });
    ExtensionMethods::AddListener(trigger, UiEventType::PointerDown, [&](const UiPointerEvent&) { ++calls; });
    ASSERT_EQ(trigger.entries.size(), 1u);
    UiPointerEvent down;
    down.type = UiEventType::PointerDown;
    trigger.deliver(down);
    EXPECT_EQ(calls, 2);
    ExtensionMethods::RemoveListener(trigger, UiEventType::PointerDown, first);
    trigger.deliver(down);
    EXPECT_EQ(calls, 3);
    ExtensionMethods::RemoveAllListeners(trigger, UiEventType::PointerDown);
    ExtensionMethods::RemoveAllListeners(trigger, UiEventType::PointerUp);  // no such entry: nothing
    trigger.deliver(down);
    EXPECT_EQ(calls, 3);
}

namespace {
// A bare component, needed only because a sequence has to be started on one.
class Host : public Component {
    ENGINE_COMPONENT(Host)
};
}  // namespace

TEST(HelperTest, InvokeActionCallsTheActionAfterItsDelayThenEndsAFrameLater) {
    World world;
    Host& host = world.createScene("s").createObject("host").addComponent<Host>();
    int calls = 0;
    SequenceHandle run = startSequence(host, Helper::InvokeAction([&] { ++calls; }, 0.5f));
    // 29 frames make about 0.483 s, just short of the 0.5 s delay; the thirtieth reaches it. The
    // sequence still counts as running in that frame and finishes on the next.
    for (int f = 0; f < 29; ++f) world.frame(1.0f / 60);
    EXPECT_EQ(calls, 0);
    world.frame(1.0f / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(run.running());
    world.frame(1.0f / 60);
    EXPECT_FALSE(run.running());
}

TEST(HelperTest, TheLogWrappersWriteTheirFixedLineAndValues) {
    MemoryLogSink log;
    ScopedLogSink attach(log);
    Helper::Log();
    Helper::LogWarning("bins open:", 2);
    ASSERT_EQ(log.lines.size(), 2u);
    // Log called without values writes a lone dash, while LogWarning joins its values with a
    // space.
    EXPECT_EQ(log.lines[0].message, "-");
    EXPECT_EQ(log.lines[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines[1].message, "bins open: 2");
}
