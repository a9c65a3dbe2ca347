// What a component takes from objects it holds no reference to: a component beside it on its
// object, one on its object or below it, and the components of the objects it finds by tag.
// A file where one is missing fails to load once it is built, naming file, object, component
// and what is missing; a template built on its own at run time is checked the same way.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace scenetest;

namespace {

class Cushion : public Component {
    ENGINE_COMPONENT(Cushion)
};

// A trolley takes a Seat from its own object, a Recorder from its object or one below, and
// the Cushion of every object tagged "Cushioned".
class Trolley : public Component {
    ENGINE_COMPONENT(Trolley)
public:
    void describe(FieldVisitor& f) override {
        f.needs<Seat>();
        f.needsInSubtree<Recorder>();
        f.findsTagged<Cushion>("Cushioned");
    }
};

// A trolley with all it needs, and a cushion beside it.
const std::string kTrolley = R"({"name": "Trolley", "components": [{"type": "Trolley"}, {"type": "Seat"}],
    "children": [{"name": "Tray", "components": [{"type": "Recorder"}]}]})";
const std::string kSpare = R"({"name": "Spare", "tag": "Cushioned", "components": [{"type": "Cushion"}]})";

std::string cabin(const std::string& trolley = kTrolley, const std::string& spare = kSpare) {
    return R"({"objects": [{"name": "Cabin", "children": [)" + trolley + ", " + spare + "]}]}";
}

struct MissingNeed {
    const char* fault;
    std::string trolley;
    std::string spare;
    std::string says;  // after "scenes/cabin.json: "
};

class ComponentNeedsTest : public SceneFilesTest {
protected:
    void SetUp() override {
        registry.add<Trolley>();
        registry.add<Cushion>();
    }
};

}  // namespace

TEST_F(ComponentNeedsTest, AFileThatHoldsEveryNeedLoads) {
    EXPECT_TRUE(load(cabin()));
    // What is needed below may sit deeper, inactive too; a tag no object carries needs nothing.
    EXPECT_TRUE(load(cabin(R"({"name": "Trolley", "components": [{"type": "Trolley"}, {"type": "Seat"}],
        "children": [{"name": "Shelf", "active": false, "children": [{"name": "Tray", "components": [{"type": "Recorder"}]}]}]})",
                           R"({"name": "Aisle"})")));
}

TEST_F(ComponentNeedsTest, EachMissingNeedFailsTheLoadNamingFileObjectAndWhatIsMissing) {
    const MissingNeed missing[] = {
        {"no component beside it",
         R"({"name": "Trolley", "components": [{"type": "Trolley"}], "children": [{"name": "Tray", "components": [{"type": "Recorder"}]}]})",
         kSpare, "/Cabin/Trolley: Trolley: needs Seat beside it on its object, which has none"},
        {"nothing below it",
         R"({"name": "Trolley", "components": [{"type": "Trolley"}, {"type": "Seat"}], "children": [{"name": "Tray"}]})",
         kSpare, "/Cabin/Trolley: Trolley: needs Recorder on its object or one below it, and none of them has one"},
        {"a tagged object without what is taken from it", kTrolley, R"({"name": "Spare", "tag": "Cushioned"})",
         "/Cabin/Spare: is tagged \"Cushioned\", which Trolley on /Cabin/Trolley finds by, but has no Cushion"},
        {"an object that can only be found by its tag left untagged", kTrolley,
         R"({"name": "Spare", "components": [{"type": "Cushion"}]})",
         "/Cabin/Spare: Cushion: must be tagged \"Cushioned\", the tag Trolley on /Cabin/Trolley finds by, but is "
         "tagged \"Untagged\""},
    };
    for (const MissingNeed& m : missing)
        EXPECT_EQ(loadError(cabin(m.trolley, m.spare), "scenes/cabin.json"), "scenes/cabin.json: " + m.says) << m.fault;
}

// Every need not met is listed, a line each.
TEST_F(ComponentNeedsTest, ATemplateIsCheckedWhereItIsPlacedAndWhenBuiltAtRunTime) {
    assets.write("templates/trolley.json", R"({"name": "Trolley", "components": [{"type": "Trolley"}]})");
    const std::string unmet = ": Trolley: needs Seat beside it on its object, which has none\n";
    const std::string unmetBelow = ": Trolley: needs Recorder on its object or one below it, and none of them has one";
    EXPECT_EQ(loadError(R"({"objects": [{"instance": "trolley", "name": "Front"}]})", "scenes/cabin.json"),
              "scenes/cabin.json: /Front" + unmet + "scenes/cabin.json: /Front" + unmetBelow);
    std::string error;
    EXPECT_FALSE(templates.build("trolley", error));
    EXPECT_EQ(error, "templates/trolley.json: /Trolley" + unmet + "templates/trolley.json: /Trolley" + unmetBelow);
}
