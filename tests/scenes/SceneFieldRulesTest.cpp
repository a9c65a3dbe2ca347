// Every rule the game's components put on their fields, over the shipped scenes: a copy of the
// assets with one required reference emptied, one checked list shortened or one bounded number
// pushed past what an int holds fails to load with a message naming file, object and field,
// and the program exits 1 (never a signal). The cases
// come from the rules found on the loaded scenes, so a new rule is covered without a new line.
// Then the hand-made edits a level designer is likely to make, each refused the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/scene/FieldRules.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameComponents.h"
#include "tests/kit/LevelCycle.h"
#include "tests/kit/SceneLoading.h"
#include "tests/scenes/ProgramRun.h"
#include "tests/scenes/SceneFileEdit.h"

using nlohmann::ordered_json;
using namespace sceneedit;

namespace {

// Breaks one thing at a time in a JSON copy of a shipped scene and runs the whole program on it.
// The first test asks the loaded scenes for their rules and derives the edit and the expected
// message from each; the second takes both from a table. Both fill a BrokenScene and hand it to
// expectRefused, which writes the file, runs the program and puts the shipped file back. The cases
// of a test share one assets copy, so that restoring step has to come before the next case.
const std::string kShipped = SKYHOST_SOURCE_DIR "/assets";

// One broken copy of a shipped scene and what the program must say about it.
struct BrokenScene {
    std::string what;
    int level;          // --level that loads the scene
    std::string scene;  // "Boarding"
    ordered_json text;  // the whole edited scene file
    // Looked for as a substring of the error output, so the text up to the field's colon is enough
    // where the rule's own wording is left open.
    std::string says;   // "scenes/Boarding.json: /Boarding/TicketManager: TicketManager._tickets: "
};

// The value a component entry of a shipped scene file gives one of its fields.
ordered_json shippedSceneValue(const std::string& scene, const std::string& objectPath, const std::string& type,
                               const std::string& field) {
    ordered_json text = readJson(kShipped + "/scenes/" + scene + ".json");
    // The result points into `text`, which therefore has to stay alive and keep its object lists
    // unchanged while `at` is used.
    NodeAt at = findNode(text, objectPath, kShipped);
    for (const ordered_json& component : at.node()["components"])
        if (component["type"] == type) return component[field];
    // ADD_FAILURE records the failure without leaving the function, so a value still has to be
    // returned.
    ADD_FAILURE() << scene << ": " << objectPath << " has no " << type;
    return nullptr;
}

// The shipped assets copied once; each case writes its scene over the copy and puts it back.
class SceneFieldRulesTest : public ::testing::Test {
protected:
    SceneFieldRulesTest() : assets(ownFolder("assets")) {
        std::filesystem::copy(kShipped, assets, std::filesystem::copy_options::recursive);
        // Scenes loaded inside the test come from the unedited assets; only the separate program
        // is pointed at the copy, through --assets.
        engine::Assets::setRoot(kShipped);
        engine::registerEngineComponents(registry);
        registerGameComponents(registry);
    }

    static std::vector<std::string> buildList() {
        return readJson(kShipped + "/scenes/build.json")["scenes"].get<std::vector<std::string>>();
    }
    static std::string fileOf(const std::string& scene) { return "scenes/" + scene + ".json"; }
    // Parses the file anew on each call, so one case's edits can't reach the next.
    ordered_json shipped(const std::string& scene) const { return readJson(kShipped + "/" + fileOf(scene)); }

    void expectRefused(const BrokenScene& broken) {
        std::string file = assets + "/" + fileOf(broken.scene);
        // The stream is a temporary, closed at the end of this statement, so the text is fully on
        // disk before the program starts.
        std::ofstream(file) << broken.text.dump(1);
        ProgramRun run = runProgram("--headless --max-seconds 30 --assets " + assets + " --level " +
                                    std::to_string(broken.level) + " --data-dir " + ownFolder("data"));
        // Restored ahead of the checks, and with overwriting allowed because the broken file is
        // still there; copy_file would otherwise throw on the existing target.
        std::filesystem::copy_file(kShipped + "/" + fileOf(broken.scene), file,
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(run.status, 1) << broken.what << " (-1: ended by a signal)\n" << run.errors;
        EXPECT_NE(run.errors.find(broken.says), std::string::npos)
            << broken.what << ": expected \"" << broken.says << "\" in:\n"
            << run.errors;
    }

    std::string assets;
    engine::ComponentRegistry registry;
    // Has to stay below `registry`: members are built in the order they are declared, and this one
    // is built from it.
    engine::TemplateLibrary templates{registry};
};

// "Type.list[2].sub" as steps below the component: "list", 2, "sub".
std::vector<std::string> stepsOf(const std::string& field) {
    std::vector<std::string> steps;
    std::string step;
    // Starts after the type name and runs one place past the end, where a made-up '.' closes the
    // last step. Without it "Type.list[2].sub" would lose "sub".
    for (std::size_t i = field.find('.') + 1; i <= field.size(); ++i) {
        char c = i < field.size() ? field[i] : '.';
        if (c == '.' || c == '[' || c == ']') {
            // Neighbouring separators, as in "].", leave an empty step, which is dropped. The
            // clear that follows is needed because a moved-from string has no promised content.
            if (!step.empty()) steps.push_back(std::move(step));
            step.clear();
        } else {
            step += c;
        }
    }
    return steps;
}

// The value a rule cannot accept, put where the field's value was in the component's dump.
void breakRule(ordered_json& value, const engine::RuledField& ruled) {
    // The first limit that is set decides the break. A minimum of 4 erases from index 3 on and
    // leaves three elements; a minimum of 1 leaves an empty list. A list tied to another's length
    // loses its last element, so it must not be empty. A bounded vector has just its first number
    // replaced, and a field with none of these limits becomes null.
    if (ruled.rule.atLeast > 0)
        value.erase(value.begin() + static_cast<std::ptrdiff_t>(ruled.rule.atLeast - 1), value.end());
    else if (ruled.rule.sameLengthAs)
        value.erase(value.end() - 1);
    else if (ruled.rule.magnitude > 0)
        (value.is_array() ? value[0] : value) = 2147483647;
    else
        value = nullptr;
}

}  // namespace

TEST_F(SceneFieldRulesTest, EachRuleOfEachShippedSceneBrokenInACopyIsALoadErrorNamingFileObjectAndField) {
    std::vector<std::string> scenes = buildList();
    // The place in the build list also serves as the level number, so the order of that list
    // matters here.
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        const std::string& name = scenes[index];
        auto scene = testkit::loadSceneFile(templates, fileOf(name).c_str(), name.c_str(), static_cast<int>(index));
        ASSERT_TRUE(scene);
        std::vector<engine::Object*> roots;
        // Borrowed pointers: `scene` owns the objects and has to outlive the rules loop.
        for (auto& root : scene->roots()) roots.push_back(root.get());
        std::vector<engine::RuledField> rules = engine::FieldRules::collect(roots);
        // The scene at index 0 is let off, as it may have no rules at all.
        if (index > 0) {
            EXPECT_FALSE(rules.empty()) << name << ": a level scene whose components need nothing";
        }
        for (const engine::RuledField& ruled : rules) {
            // breakRule would otherwise erase before the start of an empty list.
            if (ruled.rule.sameLengthAs && ruled.length == 0) continue;  // nothing to take away
            std::string type = ruled.field.substr(0, ruled.field.find('.'));
            std::vector<std::string> steps = stepsOf(ruled.field);
            engine::Object* object = scene->find(ruled.objectPath);
            ASSERT_TRUE(object) << ruled.objectPath;
            auto component = std::find_if(object->components().begin(), object->components().end(),
                                          [&](auto& c) { return c->typeName() == type; });
            ASSERT_NE(component, object->components().end()) << ruled.objectPath << " " << type;
            ordered_json dump = engine::SceneDump::component(**component);
            // Points into `dump`, so breaking the leaf changes the dump in place.
            ordered_json* leaf = &dump;
            // A step that starts with a digit is a list index, any other a key: "list", "2", "sub"
            // leads to dump["list"][2]["sub"].
            for (const std::string& step : steps)
                leaf = std::isdigit(static_cast<unsigned char>(step[0])) ? &(*leaf)[std::stoul(step)] : &(*leaf)[step];
            breakRule(*leaf, ruled);
            // Level numbers start at 1 here, so the scene at index 0 runs with --level 1 and a
            // later one with its own index.
            BrokenScene broken{ruled.field + " of " + ruled.objectPath + " in " + name + " broken",
                               std::max<int>(1, static_cast<int>(index)), name, shipped(name),
                               fileOf(name) + ": " + ruled.objectPath + ": " + ruled.field + ": "};
            // setField takes top-level names only, so a break deep inside a field is written by
            // replacing the whole field with its dumped value, the untouched parts included.
            ASSERT_TRUE(setField(broken.text, ruled.objectPath, type, steps[0], dump[steps[0]], kShipped))
                << broken.what;
            expectRefused(broken);
        }
    }
}

namespace {

// A designer's edit of one shipped scene, and the start of what the program must say.
struct HandEdit {
    const char* what;
    const char* scene;
    std::function<bool(ordered_json&)> edit;  // false: the edit found nothing to change
    std::string says;
};

const std::vector<HandEdit> kHandEdits = {
    {"the pass labels emptied", "Boarding",
     [](ordered_json& s) {
         // An explicit empty array, because plain braces would make a JSON null instead of a list
         // with 0 elements.
         return setField(s, "/Boarding/TicketManager", "TicketManager", "_tickets", ordered_json::array(), kShipped);
     },
     "scenes/Boarding.json: /Boarding/TicketManager: TicketManager._tickets: needs at least 4 elements, has 0"},
    {"three pass labels for four passengers", "Boarding",
     [](ordered_json& s) {
         return setField(s, "/Boarding/TicketManager", "TicketManager", "_tickets", {"1B", "1C", "2B"}, kShipped);
     },
     "scenes/Boarding.json: /Boarding/TicketManager: TicketManager._tickets: needs at least 4 elements, has 3"},
    {"three passengers left in the queue", "Boarding",
     [](ordered_json& s) {
         // Joined with && so that the edit counts only if all three objects were found; a partial
         // removal would leave more than the 3 children the message names.
         return removeObject(s, "/Passengers/Passenger6", kShipped) &&
                removeObject(s, "/Passengers/Passenger5", kShipped) &&
                removeObject(s, "/Passengers/Passenger4", kShipped);
     },
     "scenes/Boarding.json: /Boarding/CharacterManager: CharacterManager.characterParent: must point at an object with "
     "at least 4 children, \"/Passengers\" has 3"},
    {"one hand left to animate", "Boarding",
     [](ordered_json& s) {
         // The braces make a list of one path, not a bare string, which is why the message counts
         // 1 element.
         return setField(s, "/Attendant/Hands", "HandMove", "handsAnim", {"/Attendant/Hands/HandL"}, kShipped);
     },
     "scenes/Boarding.json: /Attendant/Hands: HandMove.handsAnim: needs at least 2 elements, has 1"},
    {"the level manager removed from boarding", "Boarding",
     [](ordered_json& s) { return removeObject(s, "/LevelManager", kShipped); },
     "scenes/Boarding.json: /Passengers/Passenger1: CharacterMove._levelManager: no object at \"/LevelManager\""},
    {"two orders for three balloons", "MealOrdering",
     [](ordered_json& s) {
         return setField(s, "/OrderFood", "OrderFood", "rndOrder", {2, 1}, kShipped);
     },
     "scenes/MealOrdering.json: /OrderFood: OrderFood.rndOrder: needs at least 3 elements, has 2"},
    {"an order without its variant", "MealOrdering",
     [](ordered_json& s) {
         // rndOrder keeps its three entries, so only the tie between the two lists is broken: 2
         // against 3.
         return setField(s, "/OrderFood", "OrderFood", "rndOrderId", {0, 1}, kShipped);
     },
     "scenes/MealOrdering.json: /OrderFood: OrderFood.rndOrderId: needs as many elements as rndOrder (3), has 2"},
    {"a tray slot fewer", "MealOrdering",
     [](ordered_json& s) {
         // Starts from the shipped list, so the six slots that remain are still valid and the
         // length is the one thing wrong.
         ordered_json slots = shippedSceneValue("MealOrdering", "/ServingTray", "FoodTarget", "foodTarget");
         slots.erase(slots.end() - 1);
         return setField(s, "/ServingTray", "FoodTarget", "foodTarget", slots, kShipped);
     },
     "scenes/MealOrdering.json: /ServingTray: FoodTarget.foodTarget: needs at least 7 elements, has 6"},
    {"the level controller removed from the meal", "MealOrdering",
     [](ordered_json& s) { return removeObject(s, "/LevelController", kShipped); },
     "no object at \"/LevelController\""},
    {"a tray table fewer than order cards", "TrayService",
     [](ordered_json& s) {
         // Six tables become five while orderSprite stays at 6.
         ordered_json tables = shippedSceneValue("TrayService", "/Food", "FoodObjectManager", "tray");
         tables.erase(tables.end() - 1);
         return setField(s, "/Food", "FoodObjectManager", "tray", tables, kShipped);
     },
     "scenes/TrayService.json: /Food: FoodObjectManager.tray: needs as many elements as orderSprite (6), has 5"},
    {"the camera rig's turning taken off", "TrayService",
     [](ordered_json& s) { return removeComponent(s, "/Attendant/Rig", "CameraRotation", kShipped); },
     "\"/Attendant/Rig\" has no CameraRotation component"},
    {"the level manager removed from the tray service", "TrayService",
     [](ordered_json& s) { return removeObject(s, "/LevelManager", kShipped); }, "no object at \"/LevelManager\""},
    {"the level manager removed from the bins", "OverheadBins",
     [](ordered_json& s) { return removeObject(s, "/LevelManager", kShipped); },
     "scenes/OverheadBins.json: /LuggageDoorManager: LuggageDoorManager._levelManager: no object at \"/LevelManager\""},
};

}  // namespace

TEST_F(SceneFieldRulesTest, EachHandEditThatOnceCrashedThePlayIsALoadErrorNamingFileObjectAndField) {
    for (const HandEdit& e : kHandEdits) {
        BrokenScene broken{e.what, testkit::levelPlaying(e.scene), e.scene, shipped(e.scene), e.says};
        // Stops here if the edit missed, since the program would otherwise run on an unbroken
        // scene and fail the check for the wrong reason.
        ASSERT_TRUE(e.edit(broken.text)) << e.what << ": the shipped scene has nothing to edit";
        expectRefused(broken);
    }
}
