// Component lifecycle: init before any start, enable/disable with activation, start once before
// the first update, destroy at the end of the frame, inactive-placed objects init late.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Records lifecycle callbacks as "label.event" strings in one shared list, which the tests compare
// with the exact order they expect. Small components append to it from their overrides, while
// updates, ticks and clicks are kept as counters so the list does not grow with the number of
// frames. The tests build scenes by hand, then add, activate, destroy or unload them and run
// frames to see which callbacks each step brings. The list is global, so it is emptied before each
// test.
std::vector<std::string> journal;

// Logs each lifecycle step under its own label, so that the order across several objects can be
// read from one list.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
    int updates = 0;

protected:
    void onInit() override { journal.push_back(label_ + ".init"); }
    void onEnable() override { journal.push_back(label_ + ".enable"); }
    void onDisable() override { journal.push_back(label_ + ".disable"); }
    void onStart() override { journal.push_back(label_ + ".start"); }
    void onUpdate() override { ++updates; }
    void onDestroy() override { journal.push_back(label_ + ".destroy"); }

private:
    std::string label_;
};

// A base with an update of its own, and a component that inherits it without declaring one.
class Ticking : public Component {
public:
    int ticks = 0;

protected:
    void onUpdate() override { ++ticks; }
};

// Declares no onUpdate itself, so its ticks rise only if the engine notices the override in the
// base class.
class InheritsItsTick final : public Ticking {
    ENGINE_COMPONENT(InheritsItsTick)
};

// Starts, but has no update.
class StartsOnly final : public Component {
    ENGINE_COMPONENT(StartsOnly)
protected:
    void onStart() override { journal.push_back("starts-only.start"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives each test's world, so entries from an earlier test would otherwise show up
    // in the comparisons.
    void SetUp() override { journal.clear(); }
    World world;
};

}  // namespace

TEST_F(LifecycleTest, EveryInitOfASceneRunsBeforeAnyEnableAndStartsWaitForTheFirstFrame) {
    auto scene = std::make_unique<Scene>("level", 1);
    scene->createObject("a").addComponent<Recorder>("a");
    scene->createObject("b").addComponent<Recorder>("b");
    // The objects were built in a scene outside the world, so their callbacks begin here. The
    // expected order goes by phase, not by object: both inits come before the first enable, and no
    // start appears until a frame runs.
    world.addScene(std::move(scene));
    EXPECT_EQ(journal, (std::vector<std::string>{"a.init", "b.init", "a.enable", "b.enable"}));

    world.frame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.init", "b.init", "a.enable", "b.enable", "a.start", "b.start"}));
}

TEST_F(LifecycleTest, AnObjectPlacedInactiveInitsOnlyWhenFirstActivated) {
    Scene& scene = world.createScene("level", 1);
    Object& o = scene.createObject("late");
    // The scene is already live, so the object is switched off before the component is added;
    // otherwise the component would not count as placed inactive.
    o.setActive(false);
    auto& r = o.addComponent<Recorder>("late");
    world.frame(0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(r.updates, 0);

    o.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.init", "late.enable"}));
    world.frame(0.1f);
    // Switching off and on again repeats disable and enable but neither init nor start. The single
    // update comes from the one frame that ran while the object was active.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"late.init", "late.enable", "late.start", "late.disable", "late.enable"}));
    EXPECT_EQ(r.updates, 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
    Scene& scene = world.createScene("level", 1);
    Object& parent = scene.createObject("parent");
    auto child = Object::create("child");
    auto& r = child->addComponent<Recorder>("child");
    parent.addChild(std::move(child));
    world.frame(0.1f);
    // Only the parent is switched off. The child's component is still disabled through it, and the
    // second frame leaves its update count at 1.
    parent.setActive(false);
    world.frame(0.1f);
    EXPECT_EQ(r.updates, 1);
    EXPECT_EQ(journal.back(), "child.disable");
}

TEST_F(LifecycleTest, ARefReadsEmptyOnceItsObjectIsDestroyedAtTheEndOfTheFrame) {
    Scene& scene = world.createScene("level", 1);
    Object& o = scene.createObject("doomed");
    Ref<Recorder> ref = &o.addComponent<Recorder>("doomed");
    Ref<Object> objectRef = &o;
    // Destruction is put off to the end of the frame, so both refs still resolve here. After the
    // frame they read empty, and the plain references o and its component must not be used.
    o.destroy();
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.frame(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(journal.back(), "doomed.destroy");
}

TEST_F(LifecycleTest, UnloadingASceneDisablesThenDestroysItsObjects) {
    Scene& scene = world.createScene("level", 1);
    scene.createObject("a").addComponent<Recorder>("a");
    world.frame(0.1f);
    // Drops the init, enable and start entries, leaving just what unloading adds. No frame
    // follows, so both callbacks have to come from the unloadScene call itself.
    journal.clear();
    world.unloadScene(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy"}));
}

namespace {
// Hooks a click listener when it starts, as a HUD does with its buttons.
class ClickHook : public Component {
    ENGINE_COMPONENT(ClickHook)
public:
    int clicks = 0;

protected:
    // Looks for the Button on its own object, so the two must sit together, with the button
    // already there when the start runs. The listener holds this object's address.
    void onStart() override {
        object().getComponent<Button>()->onClick.add([this] { ++clicks; });
    }
};
}  // namespace

TEST_F(LifecycleTest, ATapInTheFirstFrameOfANewSceneReachesListenersHookedAtStart) {
    world.screen() = {540, 960};
    auto scene = std::make_unique<Scene>("level", 1);
    Object& canvas = scene->createObject("HUD");
    canvas.addComponent<Canvas>();
    auto button = Object::create("Start");
    auto& rect = button->addComponent<RectTransform>();
    // Anchored at the middle of the 540 by 960 screen, which is (270, 480), the very point pressed
    // below.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {400, 200};
    button->addComponent<Image>();
    button->addComponent<Button>();
    auto& hook = button->addComponent<ClickHook>();
    canvas.addChild(std::move(button));
    world.addScene(std::move(scene));
    // Press and release both happen before the first frame, and the listener is only added when
    // that frame starts the component. One click is counted only if starts run ahead of the
    // handling of the tap within the frame.
    world.pointer().mousePress({270, 480});
    world.pointer().mouseRelease();
    world.frame(1.0f / 60);
    EXPECT_EQ(hook.clicks, 1);
}

namespace {

// Hears the scene load as well as its own init.
class LoadRecorder : public Component {
    ENGINE_COMPONENT(LoadRecorder)
public:
    explicit LoadRecorder(std::string label = "r") : label_(std::move(label)) {}

protected:
    // Journaled apart from init because the two differ for inactive objects: loading is announced
    // to them too, while init waits for activation.
    void onSceneLoaded() override { journal.push_back(label_ + ".loaded"); }
    void onInit() override { journal.push_back(label_ + ".init"); }

private:
    std::string label_;
};

}  // namespace

TEST_F(LifecycleTest, EveryComponentOfAnAddedSceneHearsItLoadedOnceActiveOrNotBeforeAnyInit) {
    auto scene = std::make_unique<Scene>("level", 1);
    scene->createObject("a").addComponent<LoadRecorder>("a");
    Object& late = scene->createObject("late");
    late.setActive(false);
    late.addComponent<LoadRecorder>("late");
    Object& child = scene->createObject("child");
    // The child is not switched off itself; it is inactive through its parent, which gives the
    // test a nested case as well.
    child.setParent(&late);
    child.addComponent<LoadRecorder>("child");
    world.addScene(std::move(scene));
    // Three loaded entries come first, including those of the two inactive objects, and then the
    // only init, that of the active one.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.loaded", "late.loaded", "child.loaded", "a.init"}));

    // Activating the parent brings the two delayed inits, parent before child, and no second
    // loaded entry.
    late.setActive(true);
    world.frame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.loaded", "late.loaded", "child.loaded", "a.init", "late.init",
                                                 "child.init"}));
}

TEST_F(LifecycleTest, AnUpdateInheritedFromABaseRunsEveryFrameAndAComponentWithoutOneStillStarts) {
    Scene& scene = world.createScene("level", 1);
    auto& ticking = scene.createObject("ticking").addComponent<InheritsItsTick>();
    scene.createObject("quiet").addComponent<StartsOnly>();
    // Three frames tell apart what repeats and what does not: the inherited update runs three
    // times, while the start is journaled once.
    for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
    EXPECT_EQ(ticking.ticks, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"starts-only.start"}));
}
