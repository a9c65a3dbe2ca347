// Enumerations and layers are written by name or by number: both read the same, a name that is
// not one is a load error listing the names there are, and a dump writes names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/look/Shape.h"
#include "engine/scene/SceneDump.h"
#include "tests/engine/scene/SceneTestKit.h"

using namespace scenetest;
using nlohmann::ordered_json;

namespace {

// A gate with an enumeration, a layer mask and a list of layers.
class Gate : public Component {
    ENGINE_COMPONENT(Gate)
public:
    // A file that leaves side out keeps this value, which the last row of the first test relies
    // on.
    Side side = Side::Left;
    // One bit per layer, bit n for layer n: Seats (8) and Crew (9) together are 256 + 512 = 768.
    LayerMask taps;
    // Keeps the layers in the order the file gives them, which a mask cannot.
    std::vector<Layer> picks;
    // The strings are the keys used in the scene file, and messages show them as Gate.side and so
    // on. The dump writes the fields in this order, and the dump test below compares the order
    // too.
    void describe(FieldVisitor& f) override {
        f("side", side);
        f("taps", taps);
        f("picks", picks);
    }
};

struct BadFileCase {
    const char* fault;
    std::string text;
    std::vector<std::string> mentions;
};

class NamedValuesTest : public SceneFilesTest {
protected:
    // Gate has to be registered before a file can name it as a component type. The layer file
    // names 0, 8 and 9 and leaves the others, such as 3, as bare numbers.
    void SetUp() override {
        registry.add<Gate>();
        assets.write("layers.json", R"({"layers": {"Default": 0, "Seats": 8, "Crew": 9}})");
    }
    // layer is pasted in as raw JSON, so a name must bring its own quotes and a number must not.
    // fields follow the type, and the comma is added just when there are some, so that leaving
    // them out still gives valid JSON.
    static std::string gateWith(const std::string& fields, const std::string& layer = "0") {
        return R"({"objects": [{"name": "Gate", "layer": )" + layer + R"(, "components": [{"type": "Gate")" +
               (fields.empty() ? "" : ", " + fields) + "}]}]}";
    }
};

}  // namespace

TEST_F(NamedValuesTest, ANameReadsAsItsNumber) {
    struct Case {
        std::string fields, layer;
        Side side;
        std::uint32_t taps;
        std::vector<int> picks;
        int objectLayer;
    };
    // The first two rows are one gate, written by name and then by number, and expect the same
    // values. In the third, Default is bit 0 and 3 is bit 3, so taps is 1 + 8 = 9. The last leaves
    // out side and picks and uses 31, the highest layer.
    const std::vector<Case> cases = {
        {R"("side": "Right", "taps": ["Seats", "Crew"], "picks": ["Crew"])", "\"Seats\"", Side::Right, 768u, {9}, 8},
        {R"("side": 1, "taps": 768, "picks": [9])", "8", Side::Right, 768u, {9}, 8},
        {R"("side": "Left", "taps": ["Default", 3], "picks": [])", "\"Default\"", Side::Left, 9u, {}, 0},
        {R"("taps": [])", "31", Side::Left, 0u, {}, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto scene = load(gateWith(c.fields, c.layer));
        ASSERT_TRUE(scene);
        Object* object = scene->find("/Gate");
        const Gate& gate = *object->getComponent<Gate>();
        EXPECT_EQ(gate.side, c.side);
        EXPECT_EQ(gate.taps.bits, c.taps);
        std::vector<int> picks;
        for (Layer l : gate.picks) picks.push_back(l.index);
        EXPECT_EQ(picks, c.picks);
        EXPECT_EQ(object->layer(), c.objectLayer);
    }
}

TEST_F(NamedValuesTest, AWrongNameIsAnErrorListingTheNamesThereAre) {
    // A wrong layer in a mask is reported on the whole field, with its list shown, but one in a
    // list of layers on its element, as Gate.picks[0]. Side has two names, so 0 and 1 are its
    // numbers, and 2 and -1 are the first ones outside at either end.
    const std::vector<BadFileCase> cases = {
        {"an enumeration's unknown name",
         gateWith(R"("side": "Middle")"),
         {"/Gate", "Gate.side", "one of Left or Right (or its number, 0 to 1), got \"Middle\""}},
        {"an enumeration's number past its last", gateWith(R"("side": 2)"), {"Gate.side", "got 2"}},
        {"a negative number", gateWith(R"("side": -1)"), {"Gate.side", "got -1"}},
        {"an unknown layer in a mask",
         gateWith(R"("taps": ["Seats", "Galley"])"),
         {"Gate.taps", "Default, Seats, Crew", "got [\"Seats\", \"Galley\"]"}},
        {"a layer number past 31 in a mask", gateWith(R"("taps": [32])"), {"Gate.taps", "got [32]"}},
        {"a mask of the wrong type", gateWith(R"("taps": "Seats")"), {"Gate.taps", "got \"Seats\""}},
        {"an unknown layer in a list", gateWith(R"("picks": ["Wing"])"), {"Gate.picks[0]", "Default, Seats, Crew"}},
        {"an object's unknown layer",
         gateWith("", "\"Wing\""),
         {"/Gate: layer: expected a layer: a layer name (Default, Seats, Crew) or a number 0 to 31, got \"Wing\""}},
    };
    for (const BadFileCase& c : cases) expectMessage(loadError(c.text, "scenes/gate.json"), c.mentions, c.fault);
}

TEST_F(NamedValuesTest, ABrokenLayerFileIsTheErrorOfAFileThatNamesALayer) {
    assets.write("layers.json", R"({"layers": {"Seats": 8, "Crew": 8}})");
    // Layer names are asked of templates, so it is cleared after the file changes and before the
    // next load.
    templates.clear();
    // The message leads from the scene file, object and field that used a name to the fault inside
    // layers.json.
    expectMessage(loadError(gateWith("", "\"Seats\""), "scenes/gate.json"),
                  {"scenes/gate.json: /Gate: layer",
                   "the layer names cannot be read: layers.json: layers: ", "layer 8 is already"},
                  "two names for one layer");
    EXPECT_TRUE(load(gateWith(R"("taps": 256)", "8")));  // numbers need no names
}

TEST_F(NamedValuesTest, WithoutALayerFileLayersAreNumbers) {
    std::filesystem::remove(assets.path() + "/layers.json");
    templates.clear();
    EXPECT_TRUE(load(gateWith(R"("taps": [8, 9])", "8")));
    // With no layer file, a name fails and the message says (none) where the known names would be
    // listed.
    expectMessage(loadError(gateWith("", "\"Seats\""), "scenes/gate.json"), {"a layer name (none)"}, "no names");
}

TEST_F(NamedValuesTest, ADumpWritesNamesAndLoadsBack) {
    // 776 is 8 + 256 + 512, so layers 3, 8 and 9. The dump lists a mask from its lowest layer up
    // and leaves 3 a number, as it has no name; picks stay in the order written.
    auto scene = load(gateWith(R"("side": 1, "taps": 776, "picks": [9, 4])", "9"));
    ASSERT_TRUE(scene);
    std::string error;
    ordered_json dump = SceneDump::scene(*scene, templates.layerNames(error));
    EXPECT_EQ(dump["objects"][0]["layer"], "Crew");
    EXPECT_EQ(dump["objects"][0]["components"][0],
              ordered_json::parse(R"({"type": "Gate", "enabled": true, "side": "Right",
                                      "taps": [3, "Seats", "Crew"], "picks": ["Crew", 4]})"));
    auto reloaded = load(dump.dump());
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(SceneDump::scene(*reloaded, templates.layerNames(error)), dump);
}

TEST_F(NamedValuesTest, EveryEngineEnumerationReadsByName) {
    auto scene = load(R"({"objects": [{"name": "Box", "components": [
        {"type": "Shape", "kind": "Capsule", "shading": "Soft"},
        {"type": "Shape", "kind": 3, "shading": 1}]}]})");
    ASSERT_TRUE(scene);
    const auto& components = scene->find("/Box")->components();
    // The first shape is written by name and the second by number, so kind 3 must read as Capsule
    // and shading 1 as Soft.
    for (int i : {0, 1}) {
        // The cast is unchecked: it relies on the file above giving the box two Shape components.
        const auto& shape = static_cast<const Shape&>(*components[static_cast<std::size_t>(i)]);
        EXPECT_EQ(shape.kind, ShapeKind::Capsule);
        EXPECT_EQ(shape.shading, Shading::Soft);
    }
}
