// Field rules: a required reference left empty or pointing at an object without the component
// taken from it, a list shorter than its minimum or than the list it pairs with, a number beyond
// its bound, fails the load once the whole file is built, naming file, object and field; inside
// templates the file that places them is checked with its overrides.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/scene/FieldRules.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace scenetest;

namespace {

// Components attach rules to their fields in describe, and the loader checks them against scene
// text put together here. galleyScene writes a valid scene with one field replaced or dropped, and
// the tests compare the resulting error word for word. Shelf is a plain struct inside a list of
// Galley, so its rules are checked for each element and reported under paths such as
// shelves[0].tray. SetUp must register Galley and write the cup template before a scene using them
// is loaded.
struct Shelf {
    Ref<Object> tray;
    std::vector<std::string> labels;
    std::vector<int> sizes;
    void describe(FieldVisitor& f) {
        f("tray", tray, required());
        f("labels", labels, sameLengthAs("sizes"));  // paired with a list described after it
        f("sizes", sizes);
    }
};

// A galley that cannot work without its crew, two carts, a cup template, one name per price
// and at least one shelf.
class Galley : public Component {
    ENGINE_COMPONENT(Galley)
public:
    Ref<Seat> crew;
    std::vector<Ref<Object>> carts;
    std::vector<int> prices;
    std::vector<std::string> names;
    TemplateRef cup;
    std::vector<Shelf> shelves;
    Ref<Object> trolleys;  // taken child by child
    Ref<Object> kettle;    // its Seat is taken
    Vec2 spot;             // turned into a cell index
    // It has no rule, so files may leave it out and it does not show up among the ruled fields.
    int spare = 0;

    void describe(FieldVisitor& f) override {
        f("crew", crew, required());
        f("carts", carts, atLeast(2));
        f("prices", prices, atLeast(1));
        f("names", names, sameLengthAs("prices"));
        f("cup", cup, required());
        f("shelves", shelves, atLeast(1));
        f("trolleys", trolleys, withChildren(2));
        f("kettle", kettle, carrying<Seat>());
        f("spot", spot, magnitudeAtMost(100));
        f("spare", spare);
    }
};

// The galley's fields as a complete, valid set; each case replaces or drops one of them.
const std::map<std::string, std::string> kGoodFields = {
    {"crew", R"("/Kitchen/Crew")"},
    {"carts", R"(["/Kitchen/Crew", "/Kitchen"])"},
    {"prices", "[3, 4, 5]"},
    {"names", R"(["tea", "coffee", "water"])"},
    {"cup", R"("cup")"},
    {"shelves", R"([{"tray": "/Kitchen", "labels": ["a"], "sizes": [1]}])"},
    {"trolleys", R"("/Kitchen")"},
    {"kettle", R"("/Kitchen/Crew")"},
    {"spot", "[-100, 100]"},
};

std::string galleyScene(const std::string& field = "", const char* value = nullptr) {
    std::string members;
    for (const auto& [name, good] : kGoodFields) {
        if (name == field && !value) continue;
        members += ", \"" + name + "\": " + (name == field ? std::string(value) : good);
    }
    return R"({"objects": [{"name": "Kitchen", "children": [
        {"name": "Crew", "components": [{"type": "Seat"}]},
        {"name": "Galley", "components": [{"type": "Galley")" +
           members + "}]}]}]}";
}

struct BrokenRule {
    const char* fault;
    const char* field;
    const char* value;  // nullptr: the field is left out
    std::string says;   // after "scenes/galley.json: /Kitchen/Galley: "
};

const std::vector<BrokenRule> kBrokenRules = {
    {"a required reference left out", "crew", nullptr, "Galley.crew: must point at a Seat, but is not set"},
    {"a required reference set to null", "crew", "null", "Galley.crew: must point at a Seat, but is not set"},
    {"a list below its minimum", "carts", R"(["/Kitchen"])", "Galley.carts: needs at least 2 elements, has 1"},
    {"a list left out", "prices", nullptr, "Galley.prices: needs at least 1 element, has 0"},
    {"an empty reference in an indexed list", "carts", R"(["/Kitchen", null])",
     "Galley.carts[1]: must point at an Object, but is not set"},
    {"a list shorter than its pair", "names", R"(["tea", "coffee"])",
     "Galley.names: needs as many elements as prices (3), has 2"},
    {"a list longer than its pair", "names", R"(["tea", "coffee", "water", "juice"])",
     "Galley.names: needs as many elements as prices (3), has 4"},
    {"a required template left empty", "cup", R"("")", "Galley.cup: must name a template, but is not set"},
    {"a required reference inside a list element", "shelves", R"([{"labels": [], "sizes": []}])",
     "Galley.shelves[0].tray: must point at an Object, but is not set"},
    {"a pair broken inside a list element", "shelves", R"([{"tray": "/Kitchen", "labels": ["a", "b"], "sizes": [1]}])",
     "Galley.shelves[0].labels: needs as many elements as sizes (1), has 2"},
    {"an object with too few children", "trolleys", R"("/Kitchen/Crew")",
     "Galley.trolleys: must point at an object with at least 2 children, \"/Kitchen/Crew\" has 0"},
    {"an object whose children are taken left out", "trolleys", nullptr,
     "Galley.trolleys: must point at an Object, but is not set"},
    {"an object without the component taken from it", "kettle", R"("/Kitchen")",
     "Galley.kettle: must point at an object with a Seat, \"/Kitchen\" has none"},
    {"an object a component is taken from left out", "kettle", nullptr,
     "Galley.kettle: must point at an Object, but is not set"},
    {"a coordinate beyond its bound", "spot", "[0, 100.5]",
     "Galley.spot: must lie between -100 and 100, is [0, 100.5]"},
    {"a coordinate that would overflow a cell index", "spot", "[2147483647, 0]",
     "Galley.spot: must lie between -100 and 100, is [2.14748e+09, 0]"},
};

class FieldRulesTest : public SceneFilesTest {
protected:
    void SetUp() override {
        registry.add<Galley>();
        // Gives the name "cup", used by the valid set, a template to stand for.
        assets.write("templates/cup.json", R"({"name": "Cup"})");
    }
};

}  // namespace

TEST_F(FieldRulesTest, AFileThatKeepsEveryRuleLoads) {
    auto scene = load(galleyScene(), "scenes/galley.json");
    ASSERT_TRUE(scene);
    Galley& galley = *scene->find("/Kitchen/Galley")->getComponent<Galley>();
    // The type of the reference decides what a path yields: crew gets the Seat component on the
    // object, whereas carts, given the same path, gets the object itself.
    EXPECT_EQ(galley.crew.get(), scene->find("/Kitchen/Crew")->getComponent<Seat>());
    EXPECT_EQ(galley.carts.size(), 2u);
    EXPECT_EQ(galley.names.size(), 3u);
    EXPECT_EQ(galley.shelves[0].sizes, std::vector<int>{1});
}

TEST_F(FieldRulesTest, EachBrokenRuleFailsTheLoadNamingFileObjectAndField) {
    for (const BrokenRule& broken : kBrokenRules) {
        // One line of the message is the broken rule's (a rule it leads another to break has one too).
        std::string error = loadError(galleyScene(broken.field, broken.value), "scenes/galley.json");
        EXPECT_NE(("\n" + error + "\n").find("\nscenes/galley.json: /Kitchen/Galley: " + broken.says + "\n"),
                  std::string::npos)
            << broken.fault << ": " << error;
    }
}

TEST_F(FieldRulesTest, AnInstanceIsCheckedWithTheOverridesOfTheFileThatPlacesIt) {
    assets.write("templates/galley.json", R"({"name": "Galley", "children": [{"name": "Crew",
        "components": [{"type": "Seat"}]}, {"name": "Trolley"}], "components": [{"type": "Galley", "carts": ["/Galley", "/Galley/Crew"],
        "prices": [1], "names": ["tea"], "cup": "cup", "shelves": [{"tray": "/Galley"}],
        "trolleys": "/Galley", "kettle": "/Galley/Crew"}]})");
    // The template leaves its crew to the scene that places it.
    auto placed = load(
        R"({"objects": [{"name": "Cabin", "children": [{"name": "Crew", "components": [{"type": "Seat"}]},
        {"instance": "galley", "name": "Front", "set": {"Galley.crew": "/Cabin/Crew"}}]}]})");
    ASSERT_TRUE(placed);
    EXPECT_EQ(loadError(R"({"objects": [{"name": "Cabin", "children": [{"instance": "galley", "name": "Rear",
        "set": {"Galley.names": []}}]}]})",
                        "scenes/cabin.json"),
              "scenes/cabin.json: /Cabin/Rear: Galley.crew: must point at a Seat, but is not set\n"
              "scenes/cabin.json: /Cabin/Rear: Galley.names: needs as many elements as prices (1), has 0");

    // Built on its own at run time, the template is a whole file and must keep every rule itself.
    std::string error;
    EXPECT_FALSE(templates.build("galley", error));
    EXPECT_EQ(error, "templates/galley.json: /Galley: Galley.crew: must point at a Seat, but is not set");
}

TEST_F(FieldRulesTest, EveryRuledFieldIsListedWithItsLengthSoToolsCanBreakEachInTurn) {
    auto scene = load(galleyScene(), "scenes/galley.json");
    ASSERT_TRUE(scene);
    std::vector<Object*> roots;
    for (auto& root : scene->roots()) roots.push_back(root.get());
    std::vector<std::string> listed;
    for (const RuledField& f : FieldRules::collect(roots)) {
        EXPECT_EQ(f.objectPath, "/Kitchen/Galley");
        EXPECT_TRUE(f.problem.empty()) << f.field << ": " << f.problem;
        listed.push_back(f.field + (f.rule.required ? " required" : " length " + std::to_string(f.length)));
    }
    EXPECT_EQ(listed,
              (std::vector<std::string>{"Galley.crew required", "Galley.carts length 2", "Galley.carts[0] required",
                                        "Galley.carts[1] required", "Galley.prices length 3", "Galley.names length 3",
                                        "Galley.cup required", "Galley.shelves length 1",
                                        "Galley.shelves[0].tray required", "Galley.shelves[0].labels length 1",
                                        "Galley.trolleys required", "Galley.kettle required", "Galley.spot length 0"}));
}
