// Scene files build scenes: object properties, every kind of field, references resolved after
// the whole file exists, components placed disabled, and bring-up once the scene joins the world.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/view/Camera.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace scenetest;

namespace {

// Feeds JSON text to the scene loader and compares the scene that comes back with what the text
// said. Seat supplies fields of every kind and Recorder a journal of lifecycle calls, so the cases
// run from plain properties through references to bring-up in a World. Most go through the
// fixture's load, which takes the text directly; the boot case writes a file and uses loadFile,
// then moves the scene into a World. The asset folder, registry and template library are fixture
// members, so each test gets its own.
class SceneFileLoadTest : public SceneFilesTest {};

}  // namespace

TEST_F(SceneFileLoadTest, ObjectsKeepTheirPropertiesTransformComponentsAndChildrenInOrder) {
    auto scene = load(R"({"objects": [
        {"name": "Cabin", "tag": "Cabin", "layer": 3, "active": false,
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Camera", "fieldOfView": 45, "background": [0.5, 0.25, 0]}],
         "children": [{"name": "Row1"}, {"name": "Row2", "position": [0, 0, 1]}]},
        {"name": "Door"}
    ]})",
                      "scenes/test.json", 3);
    ASSERT_TRUE(scene);
    // Name and build index come from the arguments of the call, not from the JSON: load passes
    // "test" as the name, and the 3 replaces its default index of 1.
    EXPECT_EQ(scene->name(), "test");
    EXPECT_EQ(scene->buildIndex(), 3);
    // Stops the test on a wrong count, because root(0) and root(1) are used below.
    ASSERT_EQ(scene->rootCount(), 2u);
    Object& cabin = *scene->root(0);
    EXPECT_EQ(cabin.name(), "Cabin");
    EXPECT_EQ(cabin.tag(), "Cabin");
    EXPECT_EQ(cabin.layer(), 3);
    EXPECT_FALSE(cabin.activeSelf());
    EXPECT_EQ(cabin.transform().localPosition(), Vec3(1, 2, 3));
    // Compared with a tolerance, unlike position and scale, since working out Euler angles can
    // leave a rounding error around 90.
    EXPECT_NEAR(cabin.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(cabin.transform().localScale(), Vec3(2, 2, 2));
    auto* camera = cabin.getComponent<Camera>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->fieldOfView, 45);
    // Three numbers are enough for a colour: [0.5, 0.25, 0] gets an alpha of 1.
    EXPECT_EQ(camera->background, (Color{0.5f, 0.25f, 0, 1}));
    ASSERT_EQ(cabin.childCount(), 2u);
    EXPECT_EQ(cabin.child(0)->name(), "Row1");
    EXPECT_EQ(cabin.child(1)->transform().localPosition(), Vec3(0, 0, 1));
    EXPECT_EQ(scene->root(1)->name(), "Door");
    EXPECT_EQ(scene->root(1)->tag(), "Untagged");
    EXPECT_TRUE(scene->root(1)->activeSelf());
}

TEST_F(SceneFileLoadTest, EveryKindOfFieldIsReadAndFieldsLeftOutKeepTheirDefaults) {
    assets.write("templates/emoji.json", R"({"name": "Emoji"})");
    auto scene = load(R"({"objects": [
        {"name": "Full", "components": [{"type": "Seat",
            "ticketId": -7, "height": 1.25, "window": true, "label": "3A", "marker": [0.5, 2],
            "offset": [1, 2, 3], "color": [0.25, 0.5, 0.75, 0.5], "side": 1, "emoji": "emoji",
            "rows": [3, 1, 2], "trim": {"width": 0.25},
            "trims": [{"color": [0, 0, 0]}, {"width": 2}]}]},
        {"name": "Sparse", "components": [{"type": "Seat", "ticketId": 2}]}
    ]})");
    ASSERT_TRUE(scene);
    auto& full = *scene->find("/Full")->getComponent<Seat>();
    EXPECT_EQ(full.ticketId, -7);
    EXPECT_EQ(full.height, 1.25f);
    EXPECT_TRUE(full.window);
    EXPECT_EQ(full.label, "3A");
    EXPECT_EQ(full.marker, Vec2(0.5f, 2));
    EXPECT_EQ(full.offset, Vec3(1, 2, 3));
    EXPECT_EQ(full.color, (Color{0.25f, 0.5f, 0.75f, 0.5f}));
    // The file gives the enum as the number 1, and Left is 0, so this is the second value.
    EXPECT_EQ(full.side, Side::Right);
    EXPECT_EQ(full.emoji.name, "emoji");
    EXPECT_EQ(full.rows, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(full.trim.width, 0.25f);
    EXPECT_EQ(full.trim.color, Color::white());  // a struct is read member by member
    ASSERT_EQ(full.trims.size(), 2u);
    // Each element of the list starts from Trim's own defaults: the first sets only the colour and
    // keeps width 0.1, the second sets only the width.
    EXPECT_EQ(full.trims[0].color, Color::black());
    EXPECT_EQ(full.trims[0].width, 0.1f);
    EXPECT_EQ(full.trims[1].width, 2.0f);

    auto& sparse = *scene->find("/Sparse")->getComponent<Seat>();
    EXPECT_EQ(sparse.ticketId, 2);
    EXPECT_EQ(sparse.height, 0.5f);
    EXPECT_TRUE(sparse.label.empty());
    EXPECT_TRUE(sparse.emoji.empty());
}

TEST_F(SceneFileLoadTest, ReferencesResolveOnceTheWholeFileExistsEvenToObjectsDefinedLater) {
    auto scene = load(R"({"objects": [
        {"name": "Cabin", "children": [
            {"name": "Seat1", "components": [{"type": "Seat",
                "cushion": "/Cabin/Seat2/Cushion", "next": "/Cabin/Seat2",
                "neighbours": ["/Cabin/Seat2", "/Galley", null]}]},
            {"name": "Seat2", "components": [{"type": "Seat", "cushion": null}],
             "children": [{"name": "Cushion"}]}
        ]},
        {"name": "Galley"}
    ]})");
    ASSERT_TRUE(scene);
    auto& first = *scene->find("/Cabin/Seat1")->getComponent<Seat>();
    auto& second = *scene->find("/Cabin/Seat2")->getComponent<Seat>();
    // Compares pointers, so the reference must lead to the very object in this scene, although
    // Seat2 and its Cushion come after Seat1 in the file.
    EXPECT_EQ(first.cushion.get(), scene->find("/Cabin/Seat2/Cushion"));
    EXPECT_EQ(first.next.get(), &second);  // a component reference takes the component of that type
    ASSERT_EQ(first.neighbours.size(), 3u);
    EXPECT_EQ(first.neighbours[0].get(), scene->find("/Cabin/Seat2"));
    EXPECT_EQ(first.neighbours[1].get(), scene->find("/Galley"));
    // A null in a list keeps its place as an empty reference, so three entries in the file stay
    // three here.
    EXPECT_FALSE(first.neighbours[2]);
    EXPECT_FALSE(second.cushion);
}

TEST_F(SceneFileLoadTest, ASceneFromAFileComesUpInTheWorldWithComponentsPlacedDisabledOrInactiveWaiting) {
    assets.write("scenes/boot.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
        {"name": "B", "components": [{"type": "Recorder", "label": "b", "enabled": false}]},
        {"name": "C", "active": false, "components": [{"type": "Recorder", "label": "c"}]}
    ]})");
    SceneFileLoader loader(templates);
    std::string error;
    auto scene = loader.loadFile("scenes/boot.json", "boot", 0, error);
    ASSERT_TRUE(scene) << error;
    // The flag is already off before any world has the scene, so it comes from the load and not
    // from bring-up.
    EXPECT_FALSE(scene->find("/B")->getComponent<Recorder>()->enabled());

    // The journal is a static shared by all tests in the process, so it is emptied just before the
    // step being checked.
    Recorder::journal().clear();
    World world;
    // The scene is moved into the world, so the local pointer must not be used after this.
    world.addScene(std::move(scene));
    // Both inits come before the first enable. B is disabled, so it gets its init but no enable; C
    // sits on an inactive object and gets neither.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"a.init", "b.init", "a.enable"}));
}

TEST_F(SceneFileLoadTest, AnEmptySceneFileGivesAnEmptyScene) {
    // Leaving out "objects" is as valid as giving an empty list: both must return a scene, not
    // null, with no roots.
    for (const char* text : {"{}", R"({"objects": []})"}) {
        auto scene = load(text);
        ASSERT_TRUE(scene) << text;
        EXPECT_EQ(scene->rootCount(), 0u);
    }
}
