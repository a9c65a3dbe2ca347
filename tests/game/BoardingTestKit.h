// What the boarding tests share: a game world that loads scene snippets (which may place the
// real templates), the small cabin most of them play in, taps through the pointer, and readings
// of the trace (animator triggers with their game times).
// Not a test itself; the whole plays of the real scene live in tests/scenes.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/view/ScreenPoint.h"
#include "game/boarding/AirChairManager.h"
#include "game/boarding/CharacterManager.h"
#include "game/boarding/CharacterMove.h"
#include "game/boarding/InputManager.h"
#include "game/boarding/TargetArmChair.h"
#include "game/level/UIManager.h"
#include "tests/game/GameTestKit.h"

class BoardingTest : public GameTest {
protected:
    // A level scene of six labelled seats in three rows, a pass check 6 m from the origin, a turn
    // point in the aisle, three row viewpoints, six passengers behind the door, the attendant
    // with its hands, the HUD, the crew member and the managers. Every place a test measures
    // against sits on round numbers.
    static constexpr const char* kSmallCabin = R"({"objects": [
      {"name": "Light", "rotation": [50, 210, 0], "components": [{"type": "Light"}]},
      {"name": "Floor", "components": [{"type": "NavFloor", "areas": [{"center": [0, 2], "size": [6, 12]}]}]},
      {"name": "Input", "components": [{"type": "InputManager", "_layerMask": 768}]},
      {"name": "Labels", "components": [{"type": "TicketManager", "_tickets": ["1B", "1C", "2B", "2C", "3B", "3C"]}]},
      {"name": "Queue", "components": [{"type": "CharacterManager", "characterParent": "/Passengers",
                                        "_ticketTextManager": "/Attendant/Hands", "_airPlane": "/Door"}]},
      {"name": "PassCheck", "position": [-1, 0, 6], "components": [
        {"type": "AirChairManager", "_player": "/Attendant"},
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [0.8, 2, 0.8]}]},
      {"name": "TurnPoint", "position": [0, 0, 3.5]},
      {"name": "HandTarget", "position": [-0.6, 1.3, 6]},
      {"name": "Viewpoint0", "position": [0, 0, 5]},
      {"name": "Viewpoint1", "position": [0, 0, 3]},
      {"name": "Viewpoint2", "position": [0, 0, 1]},
      {"name": "Seats", "children": [
        {"instance": "selectableSeat", "name": "Seat1B", "position": [-0.8, 0, 2],
         "set": {"TargetArmChair.ticketId": 0, "Sign/Text/WorldText.text": "1B"}},
        {"instance": "selectableSeat", "name": "Seat1C", "position": [0.8, 0, 2],
         "set": {"TargetArmChair.ticketId": 1, "Sign/Text/WorldText.text": "1C"}},
        {"instance": "selectableSeat", "name": "Seat2B", "position": [-0.8, 0, 0],
         "set": {"TargetArmChair.ticketId": 2, "Sign/Text/WorldText.text": "2B"}},
        {"instance": "selectableSeat", "name": "Seat2C", "position": [0.8, 0, 0],
         "set": {"TargetArmChair.ticketId": 3, "Sign/Text/WorldText.text": "2C"}},
        {"instance": "selectableSeat", "name": "Seat3B", "position": [-0.8, 0, -2],
         "set": {"TargetArmChair.ticketId": 4, "Sign/Text/WorldText.text": "3B"}},
        {"instance": "selectableSeat", "name": "Seat3C", "position": [0.8, 0, -2],
         "set": {"TargetArmChair.ticketId": 5, "Sign/Text/WorldText.text": "3C"}}]},
      {"name": "Passengers", "children": [
        {"instance": "passenger", "name": "P1", "position": [-2.5, 0, 6], "rotation": [0, 90, 0],
         "set": {"CharacterMove.startTransform": "/PassCheck", "CharacterMove.turnTransform": "/TurnPoint", "CharacterMove._player": "/Attendant",
                 "CharacterMove._handAnimation": "/Attendant/Hands", "CharacterMove._levelManager": "/LevelManager", "Ticket._hand": "/Attendant/Hands"}},
        {"instance": "passenger", "name": "P2", "position": [-2.5, 0, 6], "rotation": [0, 90, 0],
         "set": {"CharacterMove.startTransform": "/PassCheck", "CharacterMove.turnTransform": "/TurnPoint", "CharacterMove._player": "/Attendant",
                 "CharacterMove._handAnimation": "/Attendant/Hands", "CharacterMove._levelManager": "/LevelManager", "Ticket._hand": "/Attendant/Hands"}},
        {"instance": "passenger", "name": "P3", "position": [-2.5, 0, 6], "rotation": [0, 90, 0],
         "set": {"CharacterMove.startTransform": "/PassCheck", "CharacterMove.turnTransform": "/TurnPoint", "CharacterMove._player": "/Attendant",
                 "CharacterMove._handAnimation": "/Attendant/Hands", "CharacterMove._levelManager": "/LevelManager", "Ticket._hand": "/Attendant/Hands"}},
        {"instance": "passenger", "name": "P4", "position": [-2.5, 0, 6], "rotation": [0, 90, 0],
         "set": {"CharacterMove.startTransform": "/PassCheck", "CharacterMove.turnTransform": "/TurnPoint", "CharacterMove._player": "/Attendant",
                 "CharacterMove._handAnimation": "/Attendant/Hands", "CharacterMove._levelManager": "/LevelManager", "Ticket._hand": "/Attendant/Hands"}},
        {"instance": "passenger", "name": "P5", "position": [-2.5, 0, 6], "rotation": [0, 90, 0],
         "set": {"CharacterMove.startTransform": "/PassCheck", "CharacterMove.turnTransform": "/TurnPoint", "CharacterMove._player": "/Attendant",
                 "CharacterMove._handAnimation": "/Attendant/Hands", "CharacterMove._levelManager": "/LevelManager", "Ticket._hand": "/Attendant/Hands"}},
        {"instance": "passenger", "name": "P6", "position": [-2.5, 0, 6], "rotation": [0, 90, 0],
         "set": {"CharacterMove.startTransform": "/PassCheck", "CharacterMove.turnTransform": "/TurnPoint", "CharacterMove._player": "/Attendant",
                 "CharacterMove._handAnimation": "/Attendant/Hands", "CharacterMove._levelManager": "/LevelManager", "Ticket._hand": "/Attendant/Hands"}}]},
      {"instance": "cabinDoor", "name": "Door", "position": [-3, 0, 6]},
      {"instance": "attendant", "name": "Attendant", "position": [0, 0, 6],
       "set": {"Player._airPlane": "/Door", "Player._levelManager": "/LevelManager", "Player.targetTransform": ["/Viewpoint0", "/Viewpoint1", "/Viewpoint2"],
               "Hands/HandMove.target": "/HandTarget"}},
      {"instance": "hud", "name": "HUD", "set": {"UIManager.levelKind": "/LevelKind"}},
      {"instance": "crew", "name": "Crew", "position": [0, 0, -3.5], "set": {"CabinCrewController.attendant": "/Attendant"}},
      {"name": "TouchInput", "components": [{"type": "TouchInputRoot"}]},
      {"name": "Confetti", "active": false, "components": [{"type": "ParticleBurst"}]},
      {"name": "LevelManager", "components": [
        {"type": "LevelManager", "characterTotalCount": 4, "touchInput": "/TouchInput", "confetti": "/Confetti",
         "levelKind": "/LevelKind", "_cabinCrewController": "/Crew"}]},
      {"name": "LevelKind", "components": [{"type": "BoardingKind", "player": "/Attendant"}]}
    ]})";

    // A new, empty world, for one case of a table; the trace is read from here on.
    void freshWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
        traceFrom_ = trace.lines().size();
    }
    void freshCabin() {
        freshWorld();
        load(kSmallCabin);
    }

    // Loads a scene file's text as the level scene and runs one frame, so that starts have run.
    void load(const std::string& text) { loadLevelText(text, "scenes/test.json", "Test", 1); }
    engine::Object& at(const char* path) {
        engine::Object* o = world->activeScene()->find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    template <class T>
    T& component(const char* path) {
        T* c = at(path).getComponent<T>();
        EXPECT_TRUE(c) << path;
        return *c;
    }

    // The level starts as the HUD's start button starts it; the game seconds until the first
    // passenger has handed over the pass and the attendant stands at the row viewpoint with the
    // tap gate open (-1 if that never comes).
    double startUntilTheGateOpens() {
        Quorvane::Games::Managers::UIManager::Instance()->TapToStart();
        return untilTheGateOpens();
    }
    double untilTheGateOpens() {
        return secondsUntil([] { return InputManager::Instance()->isActive; }, 15);
    }
    double untilTheGateCloses() {
        return secondsUntil([] { return !InputManager::Instance()->isActive; }, 15);
    }
    // The passenger standing at the pass check.
    CharacterMove& waiting() { return *AirChairManager::Instance()->characterMove; }
    // The seat whose label has this index in the cabin's label list.
    TargetArmChair& seatLabelled(int ticketId) {
        std::vector<TargetArmChair*> seats;
        world->findAll(seats);
        for (TargetArmChair* seat : seats)
            if (seat->ticketId == ticketId) return *seat;
        ADD_FAILURE() << "no seat labelled " << ticketId;
        return *seats.front();
    }
    static engine::Vec3 seatPointOf(const TargetArmChair& seat) {
        return seat.object().child(1)->transform().position();
    }
    // A tap on the seat, where the screen shows its seat point.
    void tapSeat(const TargetArmChair& seat) { tapAtWorld(seatPointOf(seat)); }

    // A press at a screen point in this frame, released in the next.
    void tapAt(engine::Vec2 point) {
        world->pointer().mousePress(point);
        world->frame(kStep);
        world->pointer().mouseRelease();
        world->frame(kStep);
    }
    // A tap where the rendering camera shows `point`.
    void tapAtWorld(engine::Vec3 point) {
        auto screen = engine::screenPointOf(point);
        ASSERT_TRUE(screen) << "not in view";
        tapAt(*screen);
    }

    // The trace lines of one event, parsed (since the current world was made by freshWorld).
    std::vector<nlohmann::json> traced(const std::string& event) const {
        std::vector<nlohmann::json> out;
        std::vector<std::string> lines = trace.lines();
        for (std::size_t i = traceFrom_; i < lines.size(); ++i) {
            auto parsed = nlohmann::json::parse(lines[i], nullptr, false);
            if (parsed.is_object() && parsed.value("event", "") == event) out.push_back(std::move(parsed));
        }
        return out;
    }
    // Game times at which the object at `path` was given the animator trigger `name`.
    std::vector<double> triggerTimes(const std::string& path, const std::string& name) const {
        std::vector<double> times;
        for (const auto& line : traced("anim"))
            if (line.value("path", "") == path && line.value("trigger", "") == name)
                times.push_back(line["t"].get<double>());
        return times;
    }
    int triggers(const std::string& path, const std::string& name) const {
        return static_cast<int>(triggerTimes(path, name).size());
    }
    // Trace times are written to a few digits: equal to well within a frame.
    static void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected,
                            const std::string& what) {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << what << " #" << i;
    }
    // How many of the cabin's passengers have been let in.
    int passengersIn() {
        engine::Object& all = at("/Passengers");
        int n = 0;
        for (std::size_t i = 0; i < all.childCount(); ++i) n += all.child(i)->activeSelf();
        return n;
    }

private:
    std::size_t traceFrom_ = 0;
};
