// Templates placed in scene files: each instance is the template's tree with its own name,
// transform and chosen fields; references inside a template stay inside each instance, those
// of overrides reach across the scene; nested instances work; a template edit reaches them all.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Scene.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace scenetest;

namespace {

// Places templates in scene files by name, then checks the built trees, their references and the
// messages of loads that fail. SetUp writes this seat template before each test, so each starts
// from ticket 1, height 0.75 and a Cushion whose Recorder points back at the seat. Some tests add
// templates that nest it or rewrite the file; the library keeps what it has read, so a rewritten
// file counts only after templates.clear(). The last test runs a table of faulty instances, one
// load each, and looks for the place and the mistake in the error.
const char* kSeatTemplate = R"({"name": "Seat", "tag": "ArmChair", "position": [0, 0.2, 0],
    "components": [{"type": "Seat", "ticketId": 1, "height": 0.75, "cushion": "/Seat/Cushion"}],
    "children": [{"name": "Cushion", "position": [0, 0.5, 0],
                  "components": [{"type": "Recorder", "label": "cushion", "partner": "/Seat"}]}]})";

class TemplateInstanceTest : public SceneFilesTest {
protected:
    void SetUp() override { assets.write("templates/seat.json", kSeatTemplate); }

    // The path must lead to an object with a Seat, because a returned reference cannot say that
    // nothing was found. A missing object is reported with its path.
    Seat& seatAt(Scene& scene, const char* path) {
        Object* o = scene.find(path);
        EXPECT_TRUE(o) << path;
        return *o->getComponent<Seat>();
    }
};

}  // namespace

TEST_F(TemplateInstanceTest, AnInstanceIsTheTemplateTreeWithItsOwnNameTransformAndChosenFields) {
    // A "set" key is an optional child path, then the component, then the field. "Seat.ticketId"
    // is on the instance's root, "Cushion/Recorder.label" is on its child Cushion, and
    // "Seat.trim.width" goes one step further into a struct.
    auto scene = load(R"({"objects": [{"name": "Cabin", "children": [
        {"instance": "seat", "name": "Seat3A", "position": [1, 0, 3], "active": false,
         "set": {"Seat.ticketId": 4, "Seat.label": "3A", "Seat.trim.width": 2, "Cushion/Recorder.label": "soft"}},
        {"instance": "seat"}
    ]}]})");
    ASSERT_TRUE(scene);
    Object& placed = *scene->find("/Cabin/Seat3A");
    EXPECT_EQ(placed.tag(), "ArmChair");
    EXPECT_FALSE(placed.activeSelf());
    // The instance's position replaces the template's [0, 0.2, 0]; adding the two would give a
    // height of 0.2.
    EXPECT_EQ(placed.transform().localPosition(), Vec3(1, 0, 3));
    Seat& seat = *placed.getComponent<Seat>();
    EXPECT_EQ(seat.ticketId, 4);
    EXPECT_EQ(seat.label, "3A");
    EXPECT_EQ(seat.height, 0.75f);  // not overridden: the template's value
    EXPECT_EQ(seat.trim.width, 2.0f);
    // Overriding trim.width touches that one member, so the colour beside it stays as it was.
    EXPECT_EQ(seat.trim.color, Color::white());
    EXPECT_EQ(placed.findChild("Cushion")->getComponent<Recorder>()->label, "soft");

    // The second instance gives no name either, so it is found under the template's own name,
    // Seat.
    Object& plain = *scene->find("/Cabin/Seat");  // no overrides: the template as it is
    EXPECT_EQ(plain.transform().localPosition(), Vec3(0, 0.2f, 0));
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(plain.getComponent<Seat>()->ticketId, 1);
    // Still the template's label, so the "soft" set on the first instance changed neither the kept
    // template nor this instance.
    EXPECT_EQ(plain.findChild("Cushion")->getComponent<Recorder>()->label, "cushion");
}

TEST_F(TemplateInstanceTest, ReferencesInsideATemplatePointIntoEachInstanceAndOverridesReachAcrossTheScene) {
    auto scene = load(R"({"objects": [{"name": "Cabin", "children": [
        {"instance": "seat", "name": "A", "set": {"Seat.next": "/Cabin/B", "Seat.neighbours": ["/Galley"]}},
        {"instance": "seat", "name": "B", "set": {"Seat.next": "/Cabin/A", "Seat.cushion": "/Cabin/A/Cushion"}}
    ]}, {"name": "Galley"}]})");
    ASSERT_TRUE(scene);
    Seat& a = seatAt(*scene, "/Cabin/A");
    Seat& b = seatAt(*scene, "/Cabin/B");
    // The template says "/Seat/Cushion", yet no object in this scene has that path. It is read
    // from the template's root, so in the instance named A it means A's own Cushion.
    EXPECT_EQ(a.cushion.get(), scene->find("/Cabin/A/Cushion"));
    // "/Seat" is the template's root itself, which in this instance is the object named B.
    EXPECT_EQ(scene->find("/Cabin/B/Cushion")->getComponent<Recorder>()->partner.get(), scene->find("/Cabin/B"));
    EXPECT_EQ(a.next.get(), &b);  // B is placed after A: overrides resolve once the scene exists
    // A and B point at each other, so no order of building them could have both targets ready in
    // time.
    EXPECT_EQ(b.next.get(), &a);
    ASSERT_EQ(a.neighbours.size(), 1u);
    EXPECT_EQ(a.neighbours[0].get(), scene->find("/Galley"));
    EXPECT_EQ(b.cushion.get(), scene->find("/Cabin/A/Cushion"));  // an override replaces the template's
}

TEST_F(TemplateInstanceTest, InstancesNestInsideTemplatesWithTheirOwnOverrides) {
    // The override on SeatA is written inside the row template, so its "/Row/SeatB" is read from
    // the row's root and means the SeatB of the same row.
    assets.write("templates/row.json", R"({"name": "Row", "children": [
        {"instance": "seat", "name": "SeatA", "position": [-1, 0, 0], "set": {"Seat.next": "/Row/SeatB"}},
        {"instance": "seat", "name": "SeatB", "position": [1, 0, 0], "set": {"Seat.ticketId": 2}}
    ]})");
    // Overrides from the scene can reach into the nested instances: "SeatA/Seat.label" goes
    // through the row to its SeatA. A reference given here is a scene path, so Row2 can point into
    // Row1.
    auto scene = load(R"({"objects": [{"name": "Cabin", "children": [
        {"instance": "row", "name": "Row1", "position": [0, 0, 1], "set": {"SeatA/Seat.label": "1A"}},
        {"instance": "row", "name": "Row2", "position": [0, 0, 2], "set": {"SeatB/Seat.next": "/Cabin/Row1/SeatA"}}
    ]}]})");
    ASSERT_TRUE(scene);
    Seat& a1 = seatAt(*scene, "/Cabin/Row1/SeatA");
    Seat& b1 = seatAt(*scene, "/Cabin/Row1/SeatB");
    Seat& a2 = seatAt(*scene, "/Cabin/Row2/SeatA");
    Seat& b2 = seatAt(*scene, "/Cabin/Row2/SeatB");
    EXPECT_EQ(a1.label, "1A");
    EXPECT_EQ(a1.next.get(), &b1);
    // Row2's own SeatB and not Row1's, though both rows come from one template file.
    EXPECT_EQ(a2.next.get(), &b2);
    // The row's override of 2 wins over the 1 in the seat template.
    EXPECT_EQ(b1.ticketId, 2);
    EXPECT_EQ(b2.next.get(), &a1);
    // Two levels down, the seat template's own reference still stays inside its instance.
    EXPECT_EQ(a2.cushion.get(), scene->find("/Cabin/Row2/SeatA/Cushion"));
    // World position: the row's (0, 0, 2) plus the seat's (-1, 0, 0), with Cabin at the origin,
    // gives (-1, 0, 2).
    EXPECT_EQ(a2.object().transform().position(), Vec3(-1, 0, 2));
}

TEST_F(TemplateInstanceTest, AChangeToTheTemplateReachesEveryInstanceAndOverridesStay) {
    const std::string cabin = R"({"objects": [{"name": "Cabin", "children": [
        {"instance": "seat", "name": "S1"}, {"instance": "seat", "name": "S2"},
        {"instance": "seat", "name": "S3", "set": {"Seat.height": 2}}]}]})";
    auto before = load(cabin);
    ASSERT_TRUE(before);
    EXPECT_EQ(seatAt(*before, "/Cabin/S1").height, 0.75f);

    // The new version drops Cushion, adds Armrest and changes the tag, height and window, so old
    // and new trees cannot be confused.
    assets.write("templates/seat.json", R"({"name": "Seat", "tag": "Chair",
        "components": [{"type": "Seat", "height": 0.25, "window": true}],
        "children": [{"name": "Armrest"}]})");
    // Without this the second load would build from the kept tree of the old file.
    templates.clear();
    auto after = load(cabin);
    ASSERT_TRUE(after);
    for (const char* path : {"/Cabin/S1", "/Cabin/S2", "/Cabin/S3"}) {
        Object& seat = *after->find(path);
        EXPECT_EQ(seat.tag(), "Chair") << path;
        EXPECT_TRUE(seat.getComponent<Seat>()->window) << path;
        EXPECT_TRUE(seat.findChild("Armrest")) << path;
        EXPECT_FALSE(seat.findChild("Cushion")) << path;
    }
    EXPECT_EQ(seatAt(*after, "/Cabin/S1").height, 0.25f);
    // S3 sets its own height, so it keeps 2 while S1 follows the template from 0.75 to 0.25.
    EXPECT_EQ(seatAt(*after, "/Cabin/S3").height, 2.0f);
}

TEST_F(TemplateInstanceTest, ATemplateFileIsReadOnceAndKeptUntilCleared) {
    std::string error;
    ASSERT_TRUE(templates.build("seat", error)) << error;
    // With the file gone, a second build can succeed only from what the library holds in memory.
    std::remove((assets.path() + "/templates/seat.json").c_str());
    EXPECT_TRUE(templates.build("seat", error)) << "built again from the kept tree";
    templates.clear();
    // Once cleared, the library has to go back to the file, which no longer exists, so the build
    // fails and names the path.
    EXPECT_FALSE(templates.build("seat", error));
    EXPECT_NE(error.find("templates/seat.json"), std::string::npos) << error;
}

TEST_F(TemplateInstanceTest, BadInstancesFailTheLoadNamingWhereTheyArePlacedAndWhatIsWrong) {
    // The misspelt "tiketId" is the mistake that the cases below expect to see reported.
    assets.write("templates/broken.json", R"({"name": "Broken", "components": [{"type": "Seat", "tiketId": 1}]})");
    assets.write("templates/loopA.json", R"({"name": "A", "children": [{"instance": "loopB"}]})");
    assets.write("templates/loopB.json", R"({"name": "B", "children": [{"instance": "loopA"}]})");
    // Wraps the broken template in another one, so the error has to name both files on the way
    // down.
    assets.write("templates/outer.json", R"({"name": "Outer", "children": [{"instance": "broken", "name": "Inner"}]})");
    // 30 levels of objects around an instance of a template 30 levels deep: too deep together.
    std::string tall = R"({"instance": "tallInner"})", tallInner = R"({"name": "Leaf"})";
    for (int i = 0; i < 29; ++i) {
        tall = R"({"name": "T", "children": [)" + tall + "]}";
        tallInner = R"({"name": "I", "children": [)" + tallInner + "]}";
    }
    assets.write("templates/tall.json", tall);
    assets.write("templates/tallInner.json", tallInner);
    // One row of the table: a label for the test output, the JSON of one instance, and pieces of
    // text that must all appear in the error, in any order.
    struct BadInstance {
        const char* fault;
        std::string node;
        std::vector<std::string> mentions;
    };
    // Each row expects "/Cabin/S", the place of the instance in the scene. When the mistake lies
    // inside a template, the message must also carry on into that file: for "outer" it names
    // /Outer/Inner in outer.json and then broken.json. The rows hold fragments and not whole
    // messages, so the wording around them is free to change.
    const std::vector<BadInstance> cases = {
        {"a missing template", R"({"instance": "sofa", "name": "S"})", {"/Cabin/S", "sofa", "cannot be read"}},
        {"a template name that is not a string", R"({"instance": 3, "name": "S"})", {"/Cabin/S", "template name"}},
        {"a template name leaving the folder",
         R"({"instance": "../seat", "name": "S"})",
         {"/Cabin/S", "leaves the asset folder"}},
        {"an unknown instance key",
         R"({"instance": "seat", "name": "S", "children": []})",
         {"/Cabin/S", "children", "unknown field"}},
        {"a wrong override of the transform",
         R"({"instance": "seat", "name": "S", "rotation": 90})",
         {"/Cabin/S", "rotation", "[x, y, z]"}},
        {"set that is not an object", R"({"instance": "seat", "name": "S", "set": [1]})", {"/Cabin/S", "set"}},
        {"a set key without a field",
         R"({"instance": "seat", "name": "S", "set": {"Seat": 1}})",
         {"/Cabin/S", "set \"Seat\"", "Component.field"}},
        {"a set key on a missing child",
         R"({"instance": "seat", "name": "S", "set": {"Pillow/Seat.ticketId": 1}})",
         {"/Cabin/S", "Pillow", "no child"}},
        {"a set key on a missing component",
         R"({"instance": "seat", "name": "S", "set": {"Cushion/Seat.ticketId": 1}})",
         {"/Cabin/S", "\"Cushion\" has no Seat"}},
        {"a set key on an unknown field",
         R"({"instance": "seat", "name": "S", "set": {"Seat.tiketId": 1}})",
         {"/Cabin/S", "Seat.tiketId", "unknown field"}},
        {"a set value of the wrong type",
         R"({"instance": "seat", "name": "S", "set": {"Seat.ticketId": "4"}})",
         {"/Cabin/S", "Seat.ticketId", "whole number"}},
        {"a set part of a field set whole",
         R"({"instance": "seat", "name": "S", "set": {"Seat.height": 1, "Seat.height.x": 2}})",
         {"/Cabin/S", "Seat.height.x"}},
        {"a set reference leading nowhere",
         R"({"instance": "seat", "name": "S", "set": {"Seat.next": "/Cabin/T"}})",
         {"/Cabin/S", "Seat.next", "no object at \"/Cabin/T\""}},
        {"a mistake inside the template file",
         R"({"instance": "broken", "name": "S"})",
         {"/Cabin/S", "templates/broken.json: /Broken: Seat.tiketId: unknown field"}},
        {"a mistake inside a nested template",
         R"({"instance": "outer", "name": "S"})",
         {"/Cabin/S", "templates/outer.json: /Outer/Inner", "templates/broken.json"}},
        {"templates that contain each other",
         R"({"instance": "loopA", "name": "S"})",
         {"/Cabin/S", "contains itself", "loopA -> loopB -> loopA"}},
        {"templates nesting deeper than objects may",
         R"({"instance": "tall", "name": "S"})",
         {"/Cabin/S", "templates/tall.json", "templates/tallInner.json: /I/I", "objects nest deeper than 50 levels"}},
    };
    for (const BadInstance& bad : cases) {
        // Each node becomes the only child of Cabin, which is where "/Cabin/S" comes from.
        // loadError itself records a failure if the text loads after all.
        std::string error = loadError(R"({"objects": [{"name": "Cabin", "children": [)" + bad.node + "]}]}",
                                      "scenes/cabin.json");
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the scene file's name.
        EXPECT_EQ(error.rfind("scenes/cabin.json: ", 0), 0u) << bad.fault << ": " << error;
        expectMessage(error, bad.mentions, bad.fault);
    }
}
