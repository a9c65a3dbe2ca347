// The debug dump walks the same field lists as the loader: every field comes out, in scene-file
// form, and a dump loads back into the same scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/scene/SceneDump.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace scenetest;
using nlohmann::ordered_json;

namespace {

class SceneFileDumpTest : public SceneFilesTest {
protected:
    // The template is referred to as emoji, after its file, and not as Emoji, the name of the
    // object inside it.
    void SetUp() override { assets.write("templates/emoji.json", R"({"name": "Emoji"})"); }
};

}  // namespace

TEST_F(SceneFileDumpTest, AComponentDumpListsEveryFieldWithReferencesAsPathsAndTemplatesByName) {
    auto scene = load(R"({"objects": [
        {"name": "Cabin", "children": [{"name": "Seat", "components": [{"type": "Seat",
            "ticketId": 4, "window": true, "label": "4C", "side": 1, "cushion": "/Cabin",
            "next": "/Cabin/Seat", "emoji": "emoji", "rows": [1, 2], "neighbours": ["/Cabin", null],
            "trims": [{"width": 0.25}]}]}]}
    ]})");
    ASSERT_TRUE(scene);
    // Fields the file leaves out, such as height and offset, appear with their defaults. Numbers
    // must equal the decimals as read: a float 0.1 merely widened to a double would be about
    // 0.10000000149 and fail. Order counts as well, since ordered_json compares members in
    // sequence.
    ordered_json expected = ordered_json::parse(R"({
        "type": "Seat", "enabled": true,
        "ticketId": 4, "height": 0.5, "window": true, "label": "4C", "marker": [0, 0],
        "offset": [0, 0, 0], "color": [1, 1, 1, 1], "side": "Right", "cushion": "/Cabin",
        "next": "/Cabin/Seat", "emoji": "emoji", "rows": [1, 2], "neighbours": ["/Cabin", null],
        "trim": {"color": [1, 1, 1, 1], "width": 0.1},
        "trims": [{"color": [1, 1, 1, 1], "width": 0.25}]
    })");
    EXPECT_EQ(SceneDump::component(*scene->find("/Cabin/Seat")->getComponent<Seat>()), expected);
}

TEST_F(SceneFileDumpTest, ADumpLoadsBackIntoTheSameScene) {
    // The Recorder names /Galley before the file reaches that object, so its reference can be
    // found only once the later objects exist too.
    auto original = load(R"({"objects": [
        {"name": "Cabin", "tag": "Cabin", "layer": 2, "position": [1, 0, -3], "rotation": [10, 90, 0],
         "scale": [1, 2, 1], "children": [
            {"name": "Seat", "active": false, "components": [
                {"type": "Seat", "ticketId": 9, "color": [0.2, 0.5, 1], "next": "/Cabin/Seat",
                 "emoji": "emoji", "trim": {"width": 3}},
                {"type": "Recorder", "enabled": false, "partner": "/Galley"}]}]},
        {"name": "Galley", "components": [{"type": "Camera", "priority": 2}]}
    ]})");
    ASSERT_TRUE(original);
    ordered_json first = SceneDump::scene(*original);
    // These checks pin single values, because the comparison of two dumps at the end would not
    // notice a value missing from both.
    EXPECT_EQ(first["objects"][0]["rotation"], ordered_json::parse("[10, 90, 0]"));
    // A colour given as three numbers gains an alpha of 1.
    EXPECT_EQ(first["objects"][0]["children"][0]["components"][0]["color"], ordered_json::parse("[0.2, 0.5, 1, 1]"));
    EXPECT_EQ(first["objects"][0]["children"][0]["components"][1]["enabled"], false);

    auto reloaded = load(first.dump());
    ASSERT_TRUE(reloaded);
    // The scene has gone to text and back, so equal dumps mean that nothing the dump shows was
    // lost or changed on the way.
    EXPECT_EQ(SceneDump::scene(*reloaded), first);
}
