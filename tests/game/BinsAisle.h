// A short aisle of real bins for the bin tests, written as a scene snippet so each door gets
// its side the way a designer sets it: bins taking turns right and left from the back, the
// rest and closing hands, the HUD, the crew, the level manager, the bin manager and a camera
// looking down the aisle. What walks the aisle (the bins walk, a tray attendant or nothing)
// is the test's choice.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/PointerDriver.h"
#include "engine/physics/Collider.h"
#include "engine/view/ScreenPoint.h"
#include "game/bins/BinsKind.h"
#include "game/bins/LuggageDoor.h"
#include "game/bins/LuggageDoorManager.h"
#include "game/level/UIManager.h"
#include "tests/game/GameTestKit.h"

// The overhead-bins kind of an aisle with no walk: its tutorial as in the game, and a start
// that sets nothing going, since the tests open and shut the bins themselves.
class StandingBinsKind : public BinsKind {
    ENGINE_COMPONENT(StandingBinsKind)
public:
    void describe(engine::FieldVisitor&) override {}
    void Begin() override {}
};

class BinsAisle : public GameTest {
protected:
    BinsAisle() { registry.add<StandingBinsKind>(); }

    // `walker` is one more root, what walks the aisle: `{"name": "Attendant", ...}`, or none;
    // `luggageDoor` 1 or more has the bin manager open one bin at the start, as in tray service.
    void build(int binCount, const std::string& walker = "", int luggageDoor = 0) {
        using nlohmann::json;
        json document = json::parse(R"({"objects": [
            {"name": "Camera", "position": [0, 1.65, 18.5], "rotation": [-4, 180, 0],
             "components": [{"type": "Camera", "fieldOfView": 75}]},
            {"name": "Floor", "position": [0, -0.25, 6], "components": [{"type": "BoxCollider", "size": [4.6, 0.5, 26]}]},
            {"name": "HandL"}, {"name": "HandR"},
            {"instance": "binHand", "name": "InputHandL", "active": false},
            {"instance": "binHand", "name": "InputHandR", "active": false},
            {"name": "Bins", "children": []},
            {"instance": "hud", "name": "HUD", "set": {"UIManager.levelKind": "/LevelKind"}},
            {"instance": "crew", "name": "Crew", "position": [0, 0, -2]},
            {"name": "TouchInput", "components": [{"type": "TouchInputRoot", "layers": [10]}]},
            {"name": "Confetti", "active": false},
            {"name": "FinishCamera", "active": false},
            {"name": "LevelManager", "components": [{"type": "LevelManager", "touchInput": "/TouchInput", "confetti": "/Confetti",
                                                     "levelKind": "/LevelKind", "_cabinCrewController": "/Crew"}]},
            {"name": "LevelKind", "components": [{"type": "StandingBinsKind"}]},
            {"name": "LuggageDoorManager", "components": [{"type": "LuggageDoorManager", "doors": [], "_levelManager": "/LevelManager"}]}]})");
        json& objects = document["objects"];
        json& bins = objects[6]["children"];
        json& stages = objects.back()["components"][0]["doors"];
        objects.back()["components"][0]["luggageDoor"] = luggageDoor;
        for (int i = 0; i < binCount; ++i) {
            // From the back, taking turns: the walk's right hand is at -X.
            bool right = i % 2 == 0;
            std::string name = "Bin" + std::to_string(i);
            json bin = {{"instance", "bin"},
                        {"name", name},
                        {"position", {right ? -1.65 : 1.65, 2.45, 14 - 2 * i}},
                        {"rotation", {0, right ? 0 : 180, 0}},
                        {"set",
                         {{"Door/LuggageDoor._objectState", right ? 1 : 0},
                          {"Door/LuggageDoor.stageId", i},
                          {"Door/LuggageDoor.handL", "/HandL"},
                          {"Door/LuggageDoor.handR", "/HandR"},
                          {"Door/LuggageDoor.inputHandL", "/InputHandL"},
                          {"Door/LuggageDoor.inputHandR", "/InputHandR"}}}};
            bins.push_back(bin);
            stages.push_back("/Bins/" + name + "/Door");
        }
        json& kind = objects[objects.size() - 2]["components"][0];
        if (walker.find(R"("PlayerMove")") != std::string::npos)
            kind = {{"type", "BinsKind"}, {"playerMove", "/Attendant"}};
        if (!walker.empty()) objects.push_back(json::parse(walker));
        std::string text = document.dump();
        ASSERT_TRUE(loadLevelText(text, "scenes/BinsAisle.json", "BinsAisle", 4));
        ui = Quorvane::Games::Managers::UIManager::Instance();
        manager = LuggageDoorManager::Instance();
        for (int i = 0; i < binCount; ++i) doors.push_back(door(i));
    }

    LuggageDoor* door(int i) const {
        engine::Object* o = world->activeScene()->find("/Bins/Bin" + std::to_string(i) + "/Door");
        return o ? o->getComponent<LuggageDoor>() : nullptr;
    }
    engine::Object& find(const std::string& path) const { return *world->activeScene()->find(path); }
    // The bags of bin i, which sit beside its door.
    std::vector<engine::Rigidbody*> bagsOf(int i) const {
        std::vector<engine::Rigidbody*> bags;
        find("/Bins/Bin" + std::to_string(i)).findAllInSubtree(bags);
        return bags;
    }

    // The player's first tap, on the full-screen start button: the level starts, and with it
    // whatever walks the aisle.
    void startLevel() {
        tapAt(engine::screenPointOf(*ui->object().findChild("FullscreenButton")));
        ASSERT_TRUE(ui->isStarted);
        for (const std::string& line : trace.lines())
            if (line.find(R"("name":"LevelStart")") != std::string::npos) startedAt = nlohmann::json::parse(line)["t"];
    }
    double sinceStart() const { return world->time().time - startedAt; }
    // A finger on the middle of the door's tap box.
    void tap(LuggageDoor& target) {
        tapAt(engine::screenPointOf(target.object().getComponent<engine::Collider>()->bounds().center));
    }
    // Pressed for one frame, lifted the next.
    void tapAt(std::optional<engine::Vec2> at) {
        ASSERT_TRUE(at);
        finger.press(*at);
        world->frame(kStep);
        finger.release();
        world->frame(kStep);
    }

    double startedAt = 0;  // game time of the start tap
    Quorvane::Games::Managers::UIManager* ui = nullptr;
    LuggageDoorManager* manager = nullptr;
    std::vector<LuggageDoor*> doors;
    engine::PointerDriver finger{world->pointer()};
};
