// Asynchronous single-mode loads: progress, the 0.9 hold while activation is forbidden, done
// only after activation, the old scene torn down, objects kept across loads, failed loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// File-wide because the markers are made inside build, out of the fixture's reach. SetUp clears
// it, so one test's entries cannot leak into the next.
std::vector<std::string> journal;

class Marker : public Component {
    ENGINE_COMPONENT(Marker)
public:
    std::string label;

protected:
    void onInit() override { journal.push_back(label + ".init"); }
    void onDisable() override { journal.push_back(label + ".disable"); }
    void onDestroy() override { journal.push_back(label + ".destroy"); }
};

// Scene i holds one object named "Thing<i>" with a Marker.
class NumberedScenes : public SceneSource {
public:
    int sceneCount() const override { return 3; }
    std::string sceneName(int i) const override { return "Scene" + std::to_string(i); }
    std::unique_ptr<Scene> build(int i, std::string&) override {
        auto scene = std::make_unique<Scene>(sceneName(i), i);
        // The label is set after addComponent returns, yet the journal expects "thing0.init", so
        // these tests rely on onInit running later than this line.
        scene->createObject("Thing" + std::to_string(i)).addComponent<Marker>().label = "thing" + std::to_string(i);
        return scene;
    }
};

// Puts scene 0 straight into the world, without a load, so each test starts with build index 0
// active.
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        world.setSceneSource(&source);
        std::string error;
        world.addScene(source.build(0, error));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
    }
    // Declared before the world, which holds a pointer to it: members are destroyed in reverse
    // order, so the source outlives the world.
    NumberedScenes source;
    World world;
};

}  // namespace

TEST_F(SceneLoadTest, AForbiddenActivationHoldsProgressAtNineTenthsAndDoneComesOnlyAfterActivation) {
    Ref<Marker> old = world.findFirst<Marker>();
    auto op = world.loadSceneAsync(1);
    op->allowSceneActivation = false;
    frames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.activeSceneBuildIndex(), 0);
    EXPECT_TRUE(old);

    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world.activeSceneBuildIndex(), 1);
    EXPECT_FALSE(old);                                      // the old scene's objects are gone...
    EXPECT_EQ(world.findFirst<Marker>()->label, "thing1");  // ...and a new lookup finds the new one
    // The old marker is disabled and destroyed before the new one's init, so the two never overlap
    // in a plain load.
    EXPECT_EQ(journal, (std::vector<std::string>{"thing0.init", "thing0.disable", "thing0.destroy", "thing1.init"}));
}

TEST_F(SceneLoadTest, ObjectsKeptAcrossLoadsSurviveAndStayFirstInFindOrder) {
    Object& keeper = *world.activeScene()->find("/Thing0");
    world.keepAcrossLoads(keeper);
    // The handle is dropped on purpose: the load runs on without it and activates by itself, as
    // nothing forbids it.
    world.loadSceneAsync(2);
    frames(2);
    EXPECT_EQ(world.activeSceneBuildIndex(), 2);
    std::vector<Marker*> all;
    world.findAll(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->label, "thing0");
    EXPECT_EQ(all[1]->label, "thing2");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "thing0.destroy"), 0);
}

TEST_F(SceneLoadTest, ASlowLoadReportsRisingProgressOnGameTime) {
    // Half a second is 30 frames. The checks fall after 2 and 12 frames, still loading, and after
    // 42, when only the forbidden activation holds it.
    world.setSimulatedLoadSeconds(0.5);
    auto op = world.loadSceneAsync(1);
    op->allowSceneActivation = false;
    frames(2);
    float early = op->progress();
    frames(10);
    EXPECT_GT(op->progress(), early);
    EXPECT_LT(op->progress(), 0.9f);
    frames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
}

// The source has indices 0 to 2, so 7 fails. A failed load also counts as done, and the active
// scene stays as it was.
TEST_F(SceneLoadTest, ALoadOfAnIndexOutsideTheBuildListFailsWithAMessage) {
    auto op = world.loadSceneAsync(7);
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("7"), std::string::npos);
    EXPECT_EQ(world.takeLoadError(), op->error());
    EXPECT_EQ(world.activeSceneBuildIndex(), 0);
}
