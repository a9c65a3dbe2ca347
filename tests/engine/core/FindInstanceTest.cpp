// The checked lookup by type: it finds the first active instance once and keeps it; a miss
// logs one line naming who asked and for what, and gives nothing.
#include <gtest/gtest.h>

#include "engine/core/FindInstance.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Galley : public Component {
    ENGINE_COMPONENT(Galley)
};

class Steward : public Component {
    ENGINE_COMPONENT(Steward)
public:
    Ref<Galley> galley;
};

class FindInstanceTest : public ::testing::Test {
protected:
    FindInstanceTest() : scene(world.addScene(std::make_unique<Scene>("level", 1))) {}

    // Declaration order matters here: scene is initialised through world, and logging refers to
    // log. Destruction runs in reverse, so logging goes before the sink it points at.
    World world;
    Scene& scene;
    MemoryLogSink log;
    ScopedLogSink logging{log};
};

}  // namespace

TEST_F(FindInstanceTest, FindsTheFirstActiveInstanceAndKeepsIt) {
    Steward& steward = scene.createObject("Steward").addComponent<Steward>();
    scene.createObject("Asleep").addComponent<Galley>();
    // Asleep was created first, so a search that ignored activity would return its Galley instead
    // of Front's.
    scene.find("/Asleep")->setActive(false);
    Galley& front = scene.createObject("Front").addComponent<Galley>();
    EXPECT_EQ(findInstance(steward.galley, steward), &front);
    scene.createObject("Rear").addComponent<Galley>();
    // With Front inactive and Rear active, a fresh search would give Rear. Getting Front again
    // shows that the answer comes from the steward's own Ref.
    scene.find("/Front")->setActive(false);
    EXPECT_EQ(findInstance(steward.galley, steward), &front) << "kept, not searched again";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FindInstanceTest, AMissLogsOneLineNamingTheAskerAndTheTypeAndGivesNothing) {
    Steward& steward = scene.createObject("Cabin").addComponent<Steward>();
    EXPECT_EQ(findInstance(steward.galley, steward), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    // The text joins the asking object's path, the asker's component type and the type looked for.
    EXPECT_EQ(log.lines[0].message, "/Cabin: Steward found no Galley in the loaded scenes");
}
