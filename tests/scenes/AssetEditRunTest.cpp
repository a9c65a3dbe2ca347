// The edits of the shipped assets that once crashed the game or left it standing for ever:
// a component another one takes removed (from a template or a scene), a template's components
// cut short, a tag that finds a passenger or a drop zone removed, a part of the HUD renamed, a
// manager or a camera a level cannot go on without removed, the boot scene, a level scene or the
// build list emptied, a number out where a float or a cell index no longer holds it. Each, on a
// copy of the assets, ends the program with status 1 and a message naming the file, the object
// and what is missing: never a signal, never 0.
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

// The untouched source of each edit: playEdited reads the file to change from here and puts it
// back from here, and writes only to the copy.
const std::string kShipped = SKYHOST_SOURCE_DIR "/assets";

// Drops the component of `type` from a list of components; false when it holds none.
bool dropComponent(ordered_json& components, const std::string& type) {
    // Takes out the first match and returns at once, since erasing from the array invalidates the
    // iterator the loop runs on. A second component of the same type would stay.
    for (auto it = components.begin(); it != components.end(); ++it)
        if ((*it)["type"] == type) {
            components.erase(it);
            return true;
        }
    return false;
}

// Renames the direct child `name` of the template's root; false when it has none.
bool renameChild(ordered_json& root, const std::string& name, const std::string& newName) {
    // A root without "children" gets a null there from operator[], and looping over null does
    // nothing, so the result is false.
    for (ordered_json& child : root["children"])
        if (child["name"] == name) {
            // Only the name changes. Paths written elsewhere in the file, such as
            // "/HUD/FullscreenSuccess" in UIManager.successPanel, still use the old one, and that
            // broken reference is what the loader must report.
            child["name"] = newName;
            return true;
        }
    return false;
}

// Sets one coordinate of `field` ("center", "size") of the cabin floor's walkable area `area`.
bool setFloorArea(ordered_json& boarding, std::size_t area, const char* field, std::size_t coordinate, double value) {
    // An empty list in the result means the path was not found, so it has to be tested before
    // node() is used. node() gives the object in place: what is changed through it changes the
    // scene that playEdited writes out.
    NodeAt at = findNode(boarding, "/CabinFloor", kShipped);
    if (!at.list) return false;
    for (ordered_json& component : at.node()["components"])
        if (component["type"] == "NavFloor" && area < component["areas"].size()) {
            // The area index was checked against the list above, but the coordinate is not: it
            // must be one the field already has, 0 or 1 for the two-number centers and sizes here.
            // The value is stored as a double, so 2147483647 appears in the message as
            // 2.14748e+09.
            component["areas"][area][field][coordinate] = value;
            return true;
        }
    return false;
}

// One row of the tables below: playEdited applies `edit` to `file`, plays `scene` and looks for
// `says`. The two paths may differ, because a change to a template shows in the level scene that
// places it. The rows are filled by position, so the order of the fields matters.
struct AssetEdit {
    const char* what;
    const char* scene;                        // the level scene the run plays
    const char* file;                         // relative to the asset folder
    std::function<bool(ordered_json&)> edit;  // false: the edit found nothing to change
    // Each part is searched for by itself, and their order is not checked. A message with a
    // changing piece in the middle, such as the name of a tray object or a number of seconds, is
    // therefore given as the text before it and the text after it.
    std::vector<std::string> says;            // each must be in the program's errors
};

// Edits the program must refuse with status 1. A component missing from a template is reported
// under the scene and the placed object, as with /Seats/Seat1B for the selectable seat, while a
// wrong value or reference can name the template it is written in.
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
         // Keeps the first three components and drops the rest, Drag among them. The template must
         // hold at least three, or begin() + 3 would point past the end.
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
         // The file stays valid JSON with an empty list, so the run gets past reading it and is
         // stopped by the rule that some object must hold a GameManager.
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
    {"the build list cut to the boot scene",
     "Boarding",
     "scenes/build.json",
     [](ordered_json& list) {
         // Leaves a list that is well formed but has no level after the boot scene, which is the
         // rule this row is about.
         list["scenes"] = ordered_json::array({"Boot"});
         return true;
     },
     {"scenes/build.json: scenes: only the boot scene is listed; at least one level scene must follow it"}},
    {"a level scene emptied",
     "OverheadBins",
     "scenes/OverheadBins.json",
     [](ordered_json& s) {
         // With nothing left in the scene several things are missing at once; the expected message
         // is the one about the UIManager.
         s["objects"] = ordered_json::array();
         return true;
     },
     {"scenes/OverheadBins.json: no object holds a UIManager (the HUD), so the level could never be started or "
      "ended"}},
    {"a level scene without its kind",
     "OverheadBins",
     "scenes/OverheadBins.json",
     [](ordered_json& s) {  // the HUD alone, told of no kind
         NodeAt at = findNode(s, "/HUD", kShipped);
         // The key is taken out before the HUD is copied below, so the copy lacks it too. A count
         // other than 1 means the key was not there, and the edit reports that it changed nothing.
         if (!at.list || at.node()["set"].erase("UIManager.levelKind") != 1) return false;
         // The new array holds a copy of the HUD before it replaces the old list. After this
         // assignment `at` refers to a list that is gone and must not be used again. With the HUD
         // kept, the check for a UIManager passes and the one for a LevelKind is reached.
         s["objects"] = ordered_json::array({at.node()});
         return true;
     },
     {"scenes/OverheadBins.json: no object holds a LevelKind, so the level could never begin"}},
    {"a level scene's HUD told no kind",
     "OverheadBins",
     "scenes/OverheadBins.json",
     [](ordered_json& s) {
         NodeAt at = findNode(s, "/HUD", kShipped);
         // Takes out the same key as the row above but keeps the other objects, so the scene still
         // has its LevelKind and the message is about the HUD's unset field instead. The test of
         // the list comes first because node() needs a node that was found.
         return at.list && at.node()["set"].erase("UIManager.levelKind") == 1;
     },
     {"scenes/OverheadBins.json: /HUD: UIManager.levelKind is not set, so the start tap would set no level going"}},
    {"the HUD's canvas removed",
     "Boarding",
     "templates/hud.json",
     [](ordered_json& hud) { return dropComponent(hud["components"], "Canvas"); },
     {"scenes/Boarding.json: /HUD: UIManager: needs Canvas beside it on its object, which has none"}},
    {"the tray service's camera removed",
     "TrayService",
     "scenes/TrayService.json",
     [](ordered_json& s) { return removeComponent(s, "/Attendant/Rig/Camera", "Camera", kShipped); },
     {"scenes/TrayService.json: no active object holds a Camera, so nothing of the level would show"}},
    {"the boarding's view camera removed",
     "Boarding",
     "templates/attendant.json",
     [](ordered_json& t) { return dropComponent(t["children"][1]["components"], "Camera"); },
     {"scenes/Boarding.json: no active object holds a Camera, so nothing of the level would show"}},
    {"the boarding's queue camera removed",
     "Boarding",
     "templates/attendant.json",
     [](ordered_json& t) {
         // Removes the first child, the queue camera, and leaves the main camera, which other rows
         // reach as child 1. The order of the template's children therefore matters to these rows.
         t["children"].erase(t["children"].begin());
         return true;
     },
     {"Player.queueCamera", "/Attendant/QueueCamera"}},
    {"the boarding's tap input removed",
     "Boarding",
     "scenes/Boarding.json",
     [](ordered_json& s) { return removeObject(s, "/Boarding/InputManager", kShipped); },
     {"scenes/Boarding.json: /Attendant: Player: needs InputManager somewhere in its scene, and no object of the "
      "file holds one"}},
    {"the boarding's passenger queue removed",
     "Boarding",
     "scenes/Boarding.json",
     [](ordered_json& s) { return removeObject(s, "/Boarding/CharacterManager", kShipped); },
     {"scenes/Boarding.json: /Attendant: Player: needs CharacterManager somewhere in its scene"}},
    {"the boarding's passes removed",
     "Boarding",
     "scenes/Boarding.json",
     [](ordered_json& s) { return removeObject(s, "/Boarding/TicketManager", kShipped); },
     {": needs TicketManager somewhere in its scene, and no object of the file holds one"}},
    {"the seat choice's trigger removed",
     "Boarding",
     "scenes/Boarding.json",
     [](ordered_json& s) { return removeComponent(s, "/Boarding/PassCheck", "BoxCollider", kShipped); },
     {"scenes/Boarding.json: /Boarding/PassCheck: AirChairManager: needs BoxCollider beside it on its object"}},
    {"the seat's collider removed",
     "Boarding",
     "templates/selectableSeat.json",
     [](ordered_json& t) { return dropComponent(t["components"], "BoxCollider"); },
     {"scenes/Boarding.json: /Seats/Seat1B: TargetArmChair: needs BoxCollider beside it on its object"}},
    {"the meal's serving tray untagged",
     "MealOrdering",
     "scenes/MealOrdering.json",
     [](ordered_json& s) {
         NodeAt at = findNode(s, "/ServingTray", kShipped);
         // erase by key returns how many entries it removed, so a tray that has already lost its
         // tag makes the edit false instead of passing unnoticed.
         return at.list && at.node().erase("tag") == 1;
     },
     {"scenes/MealOrdering.json: /Foods/", ": SelectableFoodObjects: needs an object tagged \"Target\" somewhere "
                                           "in its scene, and no object of the file is"}},
    {"the kitchen cupboard's component removed",
     "MealOrdering",
     "templates/kitchenCupboard.json",
     [](ordered_json& t) { return dropComponent(t["components"], "KitchenCupboard"); },
     {"scenes/MealOrdering.json: /LevelController: LevelController: needs KitchenCupboard somewhere in its scene"}},
    {"the tray passenger's drop zone untagged",
     "TrayService",
     "templates/trayPassenger.json",
     [](ordered_json& t) {
         // The drop zone is looked up by its name, so another order of the children does no harm;
         // without a child called Target the edit is false.
         for (ordered_json& child : t["children"])
             if (child["name"] == "Target") return child.erase("tag") == 1;
         return false;
     },
     {"scenes/TrayService.json: /Passengers/Passenger0: CharacterFood: needs an object tagged \"Target\" with a "
      "trigger Collider on its object or one below it, and none of them is"}},
    {"the tray passenger's drop zone no longer a trigger",
     "TrayService",
     "templates/trayPassenger.json",
     [](ordered_json& t) {
         // The first component must be the zone's collider. The tag stays, yet the expected
         // message is the same as in the row above, because the rule asks for a tagged object and
         // a trigger collider together.
         for (ordered_json& child : t["children"])
             if (child["name"] == "Target") return child["components"][0].erase("isTrigger") == 1;
         return false;
     },
     {"scenes/TrayService.json: /Passengers/Passenger0: CharacterFood: needs an object tagged \"Target\" with a "
      "trigger Collider on its object or one below it, and none of them is"}},
    {"a tray piece's box off the layer the touch input picks",
     "TrayService",
     "templates/trayFood.json",
     [](ordered_json& t) { return t["children"][0].erase("layer") == 1; },
     {"scenes/TrayService.json: /Attendant/Tray/Apple: Drag: no collider on it or below it lies on a layer the touch "
      "input picks, so it could never be picked up"}},
    {"the meal's serving tray no longer a trigger",
     "MealOrdering",
     "scenes/MealOrdering.json",
     [](ordered_json& s) {
         NodeAt at = findNode(s, "/ServingTray", kShipped);
         if (!at.list) return false;
         // The collider is found by its type, not its place in the list. The tray keeps its tag,
         // so it is the trigger half of the rule that fails here.
         for (ordered_json& component : at.node()["components"])
             if (component["type"] == "BoxCollider") return component.erase("isTrigger") == 1;
         return false;
     },
     {"scenes/MealOrdering.json: /ServingTray: FoodTarget: needs an object tagged \"Target\" with a trigger "
      "Collider on its object or one below it, and none of them is"}},
    {"the tray service's food manager removed",
     "TrayService",
     "scenes/TrayService.json",
     [](ordered_json& s) { return removeComponent(s, "/Food", "FoodObjectManager", kShipped); },
     {"scenes/TrayService.json: /Attendant: RowWalk: needs FoodObjectManager somewhere in its scene"}},
    {"the tray service's touch input removed",
     "TrayService",
     "scenes/TrayService.json",
     [](ordered_json& s) { return removeComponent(s, "/TouchInput", "TouchInputRoot", kShipped); },
     {"scenes/TrayService.json: /Bins/Right1/Door: Selectable: needs TouchInputRoot somewhere in its scene, and no "
      "object of the file holds one"}},
    {"an order picture that is no picture",
     "TrayService",
     "scenes/TrayService.json",
     [](ordered_json& s) {
         NodeAt at = findNode(s, "/Food", kShipped);
         if (!at.list) return false;
         // Index 5 is the last of the six order pictures. "/Attendant" is an object of the scene,
         // so the path itself can be found, and the fault lies in what it points to. The first
         // component of /Food must be the FoodObjectManager.
         at.node()["components"][0]["orderSprite"][5] = "/Attendant";
         return true;
     },
     {"scenes/TrayService.json: /Food: FoodObjectManager.orderSprite"}},
    {"the overhead bins' manager removed",
     "OverheadBins",
     "scenes/OverheadBins.json",
     [](ordered_json& s) { return removeObject(s, "/LuggageDoorManager", kShipped); },
     {"scenes/OverheadBins.json: /LevelKind: BinsKind: needs LuggageDoorManager somewhere in its scene"}},
    {"a seat placed where a float cannot hold it",
     "Boarding",
     "templates/selectableSeat.json",
     [](ordered_json& t) {
         // A float can hold -2147483648, so what turns this away is the range of -10000 to 10000
         // and not the limit of the type. SeatPoint must stay the second child of the template.
         t["children"][1]["position"] = ordered_json::array({-2147483648.0, 0, 0});
         return true;
     },
     {"templates/selectableSeat.json: /SelectableSeat/SeatPoint: position: must lie between -10000 and 10000, is "
      "[-2.14748e+09, 0, 0]"}},
    {"a camera turned further than a float counts degrees",
     "Boarding",
     "templates/attendant.json",
     [](ordered_json& t) {
         // Changes the turn about y alone, and as a whole number, so the range check must also
         // hold for integers in the file. 2147483647 is far over the 36000 degrees allowed.
         t["children"][1]["rotation"][1] = 2147483647;
         return true;
     },
     {"templates/attendant.json", "/MainCamera: rotation: must lie between -36000 and 36000"}},
    {"a number beyond any float",
     "MealOrdering",
     "scenes/MealOrdering.json",
     [](ordered_json& s) {
         NodeAt at = findNode(s, "/ServingTray", kShipped);
         if (!at.list) return false;
         // 1e300 fits in the double that JSON numbers are read into but is beyond a float's
         // 3.4e+38. It fails as a malformed [x, y, z], before any range in metres could be named,
         // and the expected text stops at "got" to leave the printed value open.
         at.node()["position"] = ordered_json::array({0, 1e300, 0});
         return true;
     },
     {"scenes/MealOrdering.json: /ServingTray: position: expected [x, y, z], each at most 3.4e+38 either way, got"}},
    {"a seat's collider moved beyond the cabin",
     "Boarding",
     "templates/selectableSeat.json",
     [](ordered_json& t) {
         for (ordered_json& component : t["components"])
             if (component["type"] == "BoxCollider") {
                 // Only the y of the center is changed. The expected text ends after that number,
                 // so the shipped z may change without touching this row.
                 component["center"][1] = -2147483648.0;
                 return true;
             }
         return false;
     },
     {"BoxCollider.center: must lie between -10000 and 10000, is [0, -2.14748e+09"}},
    {"a seat's obstacle wider than the walkable area reaches",
     "Boarding",
     "templates/plainSeat.json",
     [](ordered_json& t) {
         // The first component must be the NavObstacle. 4294967296 is printed as 4.29497e+09, and
         // the 0.56 and 1.3 before it are the template's own sizes, so changing those means
         // changing the expected text as well.
         t["components"][0]["size"][2] = 4294967296.0;
         return true;
     },
     {"NavObstacle.size: must lie between -1000 and 1000, is [0.56, 1.3, 4.29497e+09]"}},
    {"the boarding's seats removed",
     "Boarding",
     "scenes/Boarding.json",
     [](ordered_json& s) {
         NodeAt at = findNode(s, "/Seats", kShipped);
         if (!at.list) return false;
         // /Seats stays but is empty, so the passengers are left without any object tagged
         // ArmChair. The passenger's number is left out of the expected text.
         at.node()["children"] = ordered_json::array();
         return true;
     },
     {"scenes/Boarding.json: /Passengers/Passenger",
      ": CharacterMove: needs an object tagged \"ArmChair\" somewhere in its scene, and no object of the file is"}},
    {"the passenger's body removed",
     "Boarding",
     "templates/passenger.json",
     [](ordered_json& t) { return dropComponent(t["components"], "Rigidbody"); },
     {"scenes/Boarding.json: /Passengers/Passenger1: CharacterMove: needs Rigidbody beside it on its object"}},
    {"the cabin's walkable floor removed",
     "Boarding",
     "scenes/Boarding.json",
     [](ordered_json& s) { return removeComponent(s, "/CabinFloor", "NavFloor", kShipped); },
     {"scenes/Boarding.json: /Passengers/Passenger1: NavAgent: needs NavFloor somewhere in its scene, and no object "
      "of the file holds one"}},
    {"a piece of the tray food removed",
     "TrayService",
     "scenes/TrayService.json",
     [](ordered_json& s) { return removeObject(s, "/Attendant/Tray/Apple", kShipped); },
     {"scenes/TrayService.json: /Passengers/Passenger", ": CharacterFood: orders food 0 (foodTypeId 0), and no piece "
                                                        "of the tray left for it is that food"}},
    {"the tray emptied of food",
     "TrayService",
     "scenes/TrayService.json",
     [](ordered_json& s) {
         NodeAt at = findNode(s, "/Attendant/Tray", kShipped);
         if (!at.list) return false;
         // Unlike the row that removes the apple and expects food 0, this one leaves the number of
         // the missing food open: with no pieces left, any order is one too many.
         at.node()["children"] = ordered_json::array();
         return true;
     },
     {"scenes/TrayService.json: /Passengers/Passenger", ": CharacterFood: orders food"}},
    {"a row stop asking for more orders than there are pictures",
     "TrayService",
     "scenes/TrayService.json",
     [](ordered_json& s) {
         // The stops add up to 2147483647 + 2 + 2 = 2147483651, which is past the largest 32-bit
         // int. The exact total in the message shows that the sum is made in a wider type; in an
         // int it would overflow and could pass as fewer than the 6 pictures.
         return setField(s, "/Attendant", "RowWalk", "orderCount", {2147483647, 2, 2}, kShipped);
     },
     {"scenes/TrayService.json: /Attendant: RowWalk.orderCount: the stops ask for 2147483651 orders, and /Food's "
      "FoodObjectManager.orderSprite shows 6"}},
};

// Edits the game plays on through, saying what it lacks where it once crashed: each logs its
// word and the run ends by its time, never on a signal.
const std::vector<AssetEdit> kSaidEdits = {
    {"the crew's tray pieces dropped from the meal level",
     "MealOrdering",
     "scenes/MealOrdering.json",
     [](ordered_json& s) {
         NodeAt at = findNode(s, "/Crew", kShipped);
         // The crew loses its list of pieces, but the scene still loads. The message "holds 0"
         // comes from play, when the first piece is asked for.
         return at.list && at.node()["set"].erase("CabinCrewController.foodObject") == 1;
     },
     {"/Crew: CabinCrewController has no food piece 0 to show (foodObject holds 0)"}},
    {"a tray piece whose idle hand is the camera's rig",
     "TrayService",
     "scenes/TrayService.json",
     [](ordered_json& s) {
         // The rig is a real object, so the reference loads. It is also the parent of the camera
         // at /Attendant/Rig/Camera, which ties the hand to the view, and the lack of a main
         // camera is noticed only in play.
         return setField(s, "/Attendant/Tray/Apple", "FoodObjects", "idleHand", "/Attendant/Rig", kShipped);
     },
     {"/Attendant/Tray/Apple: FoodObjects finds no main camera to turn the view by"}},
};

// Edits that load but leave a level that cannot be played to its end, which no load rule can
// tell from a good one: a bot told to play the level ends when its time is up, with status 3,
// saying which level, how long it played and what stood in the bot's way.
const std::vector<AssetEdit> kUnfinishedEdits = {
    {"a dish of the meal level moved to the middle of the cabin",
     "MealOrdering",
     "scenes/MealOrdering.json",
     [](ordered_json& s) {
         NodeAt at = findNode(s, "/Foods/Juice", kShipped);
         // Without the key the dish stands at the default position. That is a valid scene to the
         // loader, and the fault shows only when the bot's drop on the tray is refused.
         return at.list && at.node().erase("position") == 1;
     },
     {"(scene MealOrdering) played ", "s with no result panel",
      "the bot could not serve Juice: the drop on the serving tray was refused "}},
    {"a row stop of the tray walk moved to the front of the cabin",
     "TrayService",
     "scenes/TrayService.json",
     [](ordered_json& s) {
         NodeAt at = findNode(s, "/RowStops/Stop1", kShipped);
         // The stop falls back to the default position in the same way. The walk still runs, but
         // from there the target of Passenger2 is off the screen and the bot cannot deliver to it.
         return at.list && at.node().erase("position") == 1;
     },
     {"(scene TrayService) played ",
      "the bot could not deliver to /Passengers/Passenger2/Target: it shows outside the screen"}},
    {"the HUD's success panel set to a line of the fail panel",
     "TrayService",
     "templates/hud.json",
     [](ordered_json& hud) {
         for (ordered_json& component : hud["components"])
             if (component["type"] == "UIManager") {
                 // The path leads to an existing object, so the file loads. The line lies inside
                 // the fail panel, though, and does not show when the level is won, so the bot
                 // counts 0 of 1 panels. The 1 comes from --levels 1 and the 60.00 s from
                 // --max-seconds 60.
                 component["successPanel"] = "/HUD/FullscreenFail/Reason";
                 return true;
             }
         return false;
     },
     {"the bot's run ended at 60.00 s with 0 of 1 result panels shown: level ",
      "the bot could not see the result panel Reason: the level has ended but it does not show"}},
};

// Plays `e` on the copy of the assets at `assets` and restores the edited file.
ProgramRun playEdited(const AssetEdit& e, const std::string& assets, const std::string& more = "") {
    const std::string file = assets + "/" + e.file;
    // Read from the shipped folder and not from the copy, so each row starts from the original
    // text and edits do not add up.
    ordered_json text = readJson(kShipped + "/" + e.file);
    // EXPECT and not ASSERT, since GoogleTest's fatal assertions work only in functions that
    // return void. The run goes on after a failed edit, and this message then explains the
    // failures that follow from it.
    EXPECT_TRUE(e.edit(text)) << e.what << ": the shipped file has nothing to edit";
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the program starts. A named stream would still be open, perhaps with text in its
    // buffer, while the program reads the file.
    std::ofstream(file) << text.dump(1);
    // The program takes a level number, which levelPlaying finds from the scene's name. `more` is
    // joined on without a separator, so it must begin with a space, as " --levels 1" does.
    ProgramRun run = runProgram("--headless --max-seconds 60 --autoplay win --assets " + assets + " --level " +
                                std::to_string(testkit::levelPlaying(e.scene)) + " --data-dir " + ownFolder("data") +
                                more);
    // Puts the file back before anything is checked, so the next row finds a whole copy. The
    // option is needed because copy_file otherwise fails when the target exists.
    std::filesystem::copy_file(kShipped + "/" + e.file, file, std::filesystem::copy_options::overwrite_existing);
    for (const std::string& part : e.says)
        EXPECT_NE(run.errors.find(part), std::string::npos) << e.what << ": expected \"" << part << "\" in:\n"
                                                            << run.errors;
    // The status is left to the caller, because the three tables expect different ones: 1, 0 and
    // 3.
    return run;
}

}  // namespace

// Copies the assets once and runs all rows of kEdits on that copy, relying on playEdited to
// restore the one file each row changes. EXPECT lets the later rows run after a failure, and the
// row's label says which one it was.
TEST(AssetEditRunTest, EachEditThatOnceCrashedOrStalledTheGameIsALoadErrorNamingFileObjectAndWhatIsMissing) {
    const std::string assets = ownFolder("assets");
    std::filesystem::copy(kShipped, assets, std::filesystem::copy_options::recursive);
    for (const AssetEdit& e : kEdits) {
        ProgramRun run = playEdited(e, assets);
        EXPECT_EQ(run.status, 1) << e.what << " (-1: ended by a signal)\n" << run.errors;
    }
}

// Status 0 alone would also fit a run that hid the trouble; the words that playEdited looks for in
// the log are the other half of the check.
TEST(AssetEditRunTest, EachEditThatOnceCrashedInPlayIsSaidInTheLogAndThePlayGoesOn) {
    const std::string assets = ownFolder("assets");
    std::filesystem::copy(kShipped, assets, std::filesystem::copy_options::recursive);
    for (const AssetEdit& e : kSaidEdits) {
        ProgramRun run = playEdited(e, assets);
        EXPECT_EQ(run.status, 0) << e.what << " (-1: ended by a signal)\n" << run.errors;
    }
}

// With --levels 1 the run owes one finished level, so running out of time gives status 3. That
// sets it apart from status 1 for a load error and from 0 for a normal end.
TEST(AssetEditRunTest, EachEditThatLeavesALevelUnfinishableIsSaidByTheBotWithItsOwnStatus) {
    const std::string assets = ownFolder("assets");
    std::filesystem::copy(kShipped, assets, std::filesystem::copy_options::recursive);
    for (const AssetEdit& e : kUnfinishedEdits) {
        ProgramRun run = playEdited(e, assets, " --levels 1");
        EXPECT_EQ(run.status, 3) << e.what << " (-1: ended by a signal)\n" << run.errors;
    }
    // Without --levels the run is not told to finish a level: its time up is a normal end.
    AssetEdit untold = kUnfinishedEdits.front();
    // Without --levels the bot's sentences are not expected, so they are cleared from this copy of
    // the row; otherwise playEdited would fail for not finding them.
    untold.says.clear();
    ProgramRun run = playEdited(untold, assets);
    EXPECT_EQ(run.status, 0) << run.errors;
    // The same unplayable level as in the first row, but the log must not mention the bot at all
    // when no level had to be finished.
    EXPECT_EQ(run.errors.find("the bot"), std::string::npos) << run.errors;
}
