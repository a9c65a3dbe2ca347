// The edits of the shipped assets that once crashed the game or left it standing for ever:
// a component another one takes removed (from a template or a scene), a template's components
// cut short, a tag that finds a passenger removed, a part of the HUD renamed, the boot scene emptied, a walkable area
// out where no cell index reaches. Each, on a copy of the assets, ends the program with status 1 and a message naming
// the file, the object and what is missing: never a signal, never 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/kit/LevelCycle.h"
#include "tests/scenes/ProgramRun.h"
#include "tests/scenes/SceneFileEdit.h"

using nlohmann::ordered_json;
using namespace sceneedit;

namespace {

const std::string kShipped = SKYHOST_SOURCE_DIR "/assets";

// Drops the component of `type` from a list of components; false when it holds none.
bool dropComponent(ordered_json& components, const std::string& type) {
    for (auto it = components.begin(); it != components.end(); ++it)
        if ((*it)["type"] == type) {
            components.erase(it);
            return true;
        }
    return false;
}

// Renames the direct child `name` of the template's root; false when it has none.
bool renameChild(ordered_json& root, const std::string& name, const std::string& newName) {
    for (ordered_json& child : root["children"])
        if (child["name"] == name) {
            child["name"] = newName;
            return true;
        }
    return false;
}

// Sets one coordinate of `field` ("center", "size") of the cabin floor's walkable area `area`.
bool setFloorArea(ordered_json& boarding, std::size_t area, const char* field, std::size_t coordinate, double value) {
    NodeAt at = findNode(boarding, "/CabinFloor", kShipped);
    if (!at.list) return false;
    for (ordered_json& component : at.node()["components"])
        if (component["type"] == "NavFloor" && area < component["areas"].size()) {
            component["areas"][area][field][coordinate] = value;
            return true;
        }
    return false;
}

struct AssetEdit {
    const char* what;
    const char* scene;                        // the level scene the run plays
    const char* file;                         // relative to the asset folder
    std::function<bool(ordered_json&)> edit;  // false: the edit found nothing to change
    std::vector<std::string> says;            // each must be in the program's errors
};

const std::vector<AssetEdit> kEdits = {
    {"the seat's obstacle removed from the selectable seat",
     "Boarding",
     "templates/selectableSeat.json",
     [](ordered_json& t) { return dropComponent(t["components"], "NavObstacle"); },
     {"scenes/Boarding.json: /Seats/Seat1B: TargetArmChair: needs NavObstacle beside it on its object, which has "
      "none"}},
    {"the seat's outline removed from the selectable seat",
     "Boarding",
     "templates/selectableSeat.json",
     [](ordered_json& t) { return dropComponent(t["components"], "Outline"); },
     {"scenes/Boarding.json: /Seats/Seat1B: TargetArmChair: needs Outline beside it on its object, which has none"}},
    {"the tray food's components cut to three",
     "TrayService",
     "templates/trayFood.json",
     [](ordered_json& t) {
         t["components"].erase(t["components"].begin() + 3, t["components"].end());
         return true;
     },
     {"scenes/TrayService.json: /Attendant/Tray/",
      ": FoodObjects: needs Drag beside it on its object, which has none"}},
    {"the tray food's body removed",
     "TrayService",
     "templates/trayFood.json",
     [](ordered_json& t) { return dropComponent(t["components"], "Rigidbody"); },
     {"scenes/TrayService.json: /Attendant/Tray/",
      ": FoodObjects: needs Rigidbody beside it on its object, which has none"}},
    {"the passenger's tag removed",
     "Boarding",
     "templates/passenger.json",
     [](ordered_json& t) { return t.erase("tag") == 1; },
     {"scenes/Boarding.json: /Passengers/Passenger1: CharacterMove: must be tagged \"Character\", the tag "
      "AirChairManager on /"}},
    {"the passenger's path-finding removed",
     "Boarding",
     "templates/passenger.json",
     [](ordered_json& t) { return dropComponent(t["components"], "NavAgent"); },
     {"scenes/Boarding.json: /Passengers/Passenger1: CharacterMove: needs NavAgent beside it on its object, which has "
      "none"}},
    {"a meal dish that cannot be picked up",
     "MealOrdering",
     "scenes/MealOrdering.json",
     [](ordered_json& s) { return removeComponent(s, "/Foods/Steak", "Selectable", kShipped); },
     {"scenes/MealOrdering.json: /Foods/Steak: SelectableFoodObjects: needs Selectable beside it on its object"}},
    {"the HUD's success panel renamed",
     "Boarding",
     "templates/hud.json",
     [](ordered_json& t) { return renameChild(t, "FullscreenSuccess", "FullscreenWin"); },
     {"scenes/Boarding.json: /HUD: instance \"hud\": templates/hud.json: /HUD: UIManager.successPanel: no object at "
      "\"/HUD/FullscreenSuccess\""}},
    {"the HUD's start button renamed",
     "MealOrdering",
     "templates/hud.json",
     [](ordered_json& t) { return renameChild(t, "StartButtonGreen", "StartButton"); },
     {"scenes/MealOrdering.json: /HUD: instance \"hud\": templates/hud.json: /HUD: UIManager.tapToStartBtn: no object "
      "at \"/HUD/StartButtonGreen\""}},
    {"the boot scene emptied",
     "Boarding",
     "scenes/Boot.json",
     [](ordered_json& s) {
         s["objects"] = ordered_json::array();
         return true;
     },
     {"scenes/Boot.json: no object holds a GameManager, so the game could never leave the boot scene"}},
    {"a walkable area centred where no cell index reaches",
     "Boarding",
     "scenes/Boarding.json",
     [](ordered_json& s) { return setFloorArea(s, 0, "center", 0, 2147483647); },
     {"scenes/Boarding.json: /CabinFloor: NavFloor.areas[0].center: must lie between -1000 and 1000, is [2.14748e+09, "
      "6]"}},
    {"a walkable area wider than a cabin could ever be",
     "Boarding",
     "scenes/Boarding.json",
     [](ordered_json& s) { return setFloorArea(s, 1, "size", 1, -1e30); },
     {"scenes/Boarding.json: /CabinFloor: NavFloor.areas[1].size: must lie between -1000 and 1000, is [1.2, -1e+30]"}},
};

}  // namespace

TEST(AssetEditRunTest, EachEditThatOnceCrashedOrStalledTheGameIsALoadErrorNamingFileObjectAndWhatIsMissing) {
    const std::string assets = ownFolder("assets");
    std::filesystem::copy(kShipped, assets, std::filesystem::copy_options::recursive);
    for (const AssetEdit& e : kEdits) {
        const std::string file = assets + "/" + e.file;
        ordered_json text = readJson(kShipped + "/" + e.file);
        ASSERT_TRUE(e.edit(text)) << e.what << ": the shipped file has nothing to edit";
        std::ofstream(file) << text.dump(1);
        ProgramRun run = runProgram("--headless --max-seconds 60 --autoplay win --assets " + assets + " --level " +
                                    std::to_string(testkit::levelPlaying(e.scene)) + " --data-dir " +
                                    ownFolder("data"));
        std::filesystem::copy_file(kShipped + "/" + e.file, file, std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(run.status, 1) << e.what << " (-1: ended by a signal)\n" << run.errors;
        for (const std::string& part : e.says)
            EXPECT_NE(run.errors.find(part), std::string::npos) << e.what << ": expected \"" << part << "\" in:\n"
                                                                << run.errors;
    }
}
