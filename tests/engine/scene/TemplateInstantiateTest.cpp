// Templates instantiated while the game runs: the new tree joins a loaded scene and comes up at
// once (every init, then every enable), at the asked world pose, with its references inside it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/scene/SceneTestKit.h"
#include "tests/kit/Near.h"

using namespace scenetest;

using testkit::expectNear;

namespace {

// Calls instantiate while a World is up and checks the object it returns: its pose, parent, scene,
// references and lifecycle calls. instantiate is given no library, so SetUp installs the fixture's
// one, and TearDown takes it out again while it still exists. SetUp also empties the shared
// journal. A World starts without scenes, so a test must create or add one before an instance can
// come up; the last test checks what happens otherwise.
class TemplateInstantiateTest : public SceneFilesTest {
protected:
    void SetUp() override {
        assets.write("templates/emoji.json", R"({"name": "Emoji", "scale": [0.5, 0.5, 0.5],
            "components": [{"type": "Recorder", "label": "emoji", "partner": "/Emoji/Face"}],
            "children": [{"name": "Face", "components": [{"type": "Recorder", "label": "face"}]}]})");
        TemplateLibrary::install(templates);
        Recorder::journal().clear();
    }
    void TearDown() override { TemplateLibrary::uninstall(templates); }

    World world;
};

}  // namespace

TEST_F(TemplateInstantiateTest, ANewInstanceJoinsTheActiveSceneAndComesUpAtOnceAtItsPose) {
    Scene& level = world.createScene("level", 1);
    Object* emoji = instantiate(TemplateRef{"emoji"}, {1, 1.5f, 2}, Quat::euler(0, 90, 0));
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->scene(), &level);
    EXPECT_EQ(emoji->parent(), nullptr);
    // Checked before any frame has run, so instantiate itself made these calls, parent before
    // child in both rounds.
    EXPECT_EQ(Recorder::journal(),
              (std::vector<std::string>{"emoji.init", "face.init", "emoji.enable", "face.enable"}));
    expectNear(emoji->transform().position(), {1, 1.5f, 2});
    EXPECT_NEAR(emoji->transform().eulerAngles().y, 90, 1e-3);
    // The call gives position and rotation but no scale.
    EXPECT_EQ(emoji->transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));  // the template's own
    world.frame(1.0f / 60);
    // Start is the one step that is checked only after a frame.
    EXPECT_TRUE(emoji->getComponent<Recorder>()->started());
}

TEST_F(TemplateInstantiateTest, EachInstanceHasItsOwnTreeAndReferencesPointIntoIt) {
    world.createScene("level", 1);
    Object* first = instantiate(TemplateRef{"emoji"}, {0, 0, 0});
    Object* second = instantiate(TemplateRef{"emoji"}, {5, 0, 0});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Each partner must be the Face of its own tree, not of the template or the other instance.
    EXPECT_EQ(first->getComponent<Recorder>()->partner.get(), first->findChild("Face"));
    EXPECT_EQ(second->getComponent<Recorder>()->partner.get(), second->findChild("Face"));
}

TEST_F(TemplateInstantiateTest, AnInstanceCanGoUnderAParentKeepingTheAskedWorldPoseOrIntoAGivenScene) {
    Scene& level = world.createScene("level", 1);
    Object& seat = level.createObject("Seat");
    seat.transform().setLocalPosition({10, 0, 0});
    seat.transform().setLocalEulerAngles({0, 90, 0});
    Object* child = instantiate(TemplateRef{"emoji"}, {10, 1.5f, 0}, Quat::euler(0, 90, 0), seat);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->parent(), &seat);
    expectNear(child->transform().position(), {10, 1.5f, 0});
    // The seat is at x 10 and turned 90 degrees about y. The offset of 1.5 lies along that axis,
    // so the turn leaves it as it is; the child's local turn is 90 - 90 = 0.
    expectNear(child->transform().localPosition(), {0, 1.5f, 0});
    EXPECT_NEAR(child->transform().localEulerAngles().y, 0, 1e-3);

    Scene& other = world.createScene("other", 2);
    Object* elsewhere = instantiate(TemplateRef{"emoji"}, {}, Quat::identity(), other);
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->scene(), &other);
}

TEST_F(TemplateInstantiateTest, ATemplateSetInASceneFileIsInstantiatedFromTheLoadedField) {
    auto scene = load(R"({"objects": [{"name": "Passenger", "components": [{"type": "Seat", "emoji": "emoji"}]}]})");
    ASSERT_TRUE(scene);
    // The scene is moved away here, so the test goes on with the reference that the world returns.
    Scene& level = world.addScene(std::move(scene));
    Seat& passenger = *level.find("/Passenger")->getComponent<Seat>();
    Object* emoji = instantiate(passenger.emoji, passenger.transform().position() + Vec3(0, 1.5f, 0));
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->name(), "Emoji");
    // Passenger and the new Emoji: without a parent argument the instance becomes a root, even
    // though its template came from Passenger's field.
    EXPECT_EQ(level.rootCount(), 2u);
}

TEST_F(TemplateInstantiateTest, AMissingTemplateOrNoSceneIsLoggedAndGivesNothing) {
    MemoryLogSink log;
    // The sink gathers the messages of all three failures, so each check looks for text of its
    // own.
    ScopedLogSink attached(log);
    EXPECT_EQ(instantiate(TemplateRef{"emoji"}, {}), nullptr);  // no scene yet
    EXPECT_TRUE(log.contains("no active scene"));

    world.createScene("level", 1);
    EXPECT_EQ(instantiate(TemplateRef{"ghost"}, {}), nullptr);
    EXPECT_TRUE(log.contains("templates/ghost.json"));
    EXPECT_EQ(instantiate(TemplateRef{}, {}), nullptr);
    EXPECT_TRUE(log.contains("the template name is empty"));
}
