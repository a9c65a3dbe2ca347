// Pieces of tray food in a small cabin, handled through the pointer as a player does: the grab
// hand behind the piece and the larger hold box on pick-up, the snap back to the rest spot on
// release with its own sound and wobble, the set
// down spot on a passenger's tray table by kind of piece, one delivery per passenger, the
// attendant told to carry on a second after each delivery, and the tutorial steps.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/input/PointerDriver.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundBank.h"
#include "engine/view/Camera.h"
#include "engine/view/ScreenPoint.h"
#include "game/level/UIManager.h"
#include "game/tray/CameraRotation.h"
#include "game/tray/CharacterFood.h"
#include "game/tray/FoodObjectManager.h"
#include "game/tray/FoodObjects.h"
#include "game/tray/RowWalk.h"
#include "tests/game/GameTestKit.h"
#include "tests/kit/Near.h"

using namespace engine;
using Quorvane::Games::FoodType;

using testkit::expectNear;

namespace {

// The pieces on the tray, and the passenger seated for each: the piece at index i is ordered
// by passenger i, except the last piece, which nobody ordered.
struct Piece {
    const char* name;
    FoodType type;
    int id;
};
const Piece kPieces[] = {{"Juice", FoodType::Beverage, 1}, {"Banana", FoodType::Fruit, 3},
                         {"Apple", FoodType::Fruit, 0},    {"Steak", FoodType::Meat, 0},
                         {"Cola", FoodType::Beverage, 0},  {"Salad", FoodType::Vegetable, 2}};
constexpr int kServed = 5;

class TrayFoodTest : public GameTest {
protected:
    void SetUp() override {
        using nlohmann::json;
        json objects = json::parse(R"([
            {"name": "Rig", "rotation": [0, 180, 0],
             "components": [{"type": "CameraRotation", "minRotation": 150, "maxRotation": 210}],
             "children": [{"name": "Camera", "position": [0, 2.3, -0.75], "rotation": [40, 0, 0],
                           "components": [{"type": "Camera", "fieldOfView": 80}]}]},
            {"name": "Stop0"}, {"name": "Stop1", "position": [0, 0, -0.3]},
            {"name": "Attendant", "components": [{"type": "RowWalk",
              "targetTransform": ["/Stop0", "/Stop1"], "orderCount": [1, 4]}]},
            {"instance": "binHand", "name": "IdleHand"},
            {"instance": "binHand", "name": "InputHand", "active": false, "set": {"Animator.controller": "anim/tray_hand.json"}},
            {"name": "Tray", "position": [0, 1, -0.45], "children": []},
            {"name": "Passengers", "children": []},
            {"name": "Food", "components": [{"type": "FoodObjectManager", "orderSprite": [], "tray": []}]},
            {"instance": "hud", "name": "HUD", "set": {"UIManager.levelKind": "/LevelKind"}},
            {"instance": "crew", "name": "Crew", "position": [1.5, 0, -3]},
            {"name": "TouchInput", "components": [{"type": "TouchInputRoot", "layers": [10]}]},
            {"name": "LevelManager", "components": [{"type": "LevelManager", "characterTotalCount": 5, "touchInput": "/TouchInput",
                                                     "levelKind": "/LevelKind", "_cabinCrewController": "/Crew"}]},
            {"name": "LevelKind", "components": [{"type": "TrayKind", "walk": "/Attendant"}]}])");
        json& tray = objects[6]["children"];
        json& passengers = objects[7]["children"];
        json& food = objects[8]["components"][0];
        for (int i = 0; i < 6; ++i) {
            const Piece& p = kPieces[i];
            tray.push_back({{"instance", "trayFood"},
                            {"name", p.name},
                            {"position", {-0.375 + 0.15 * i, 0.075, 0}},
                            {"set",
                             {{"FoodObjects.foodType", static_cast<int>(p.type)},
                              {"FoodObjects.foodId", p.id},
                              {"FoodObjects.inputHand", "/InputHand"},
                              {"FoodObjects.idleHand", "/IdleHand"},
                              {"FoodObjects._player", "/Attendant"},
                              {"FoodObjects._cameraRotation", "/Rig"}}}});
            if (i < kServed)
                passengers.push_back({{"instance", "trayPassenger"},
                                      {"name", "Passenger" + std::to_string(i)},
                                      {"position", {-1.0 + 0.5 * i, 0, -2.2}},
                                      {"set",
                                       {{"CharacterFood.foodType", static_cast<int>(p.type)},
                                        {"CharacterFood.foodTypeId", p.id},
                                        {"CharacterFood._levelManager", "/LevelManager"},
                                        {"CharacterFood._cabinCrewController", "/Crew"},
                                        {"Target/BoxCollider.size", {0.4, 0.5, 0.4}}}}});  // seats close together
            if (i < kServed) {
                std::string path = "/Passengers/Passenger" + std::to_string(i);
                food["orderSprite"].push_back(path + "/Order");
                food["tray"].push_back(path + "/TrayTable");
            }
        }
        ASSERT_TRUE(loadLevelText(json{{"objects", objects}}.dump(), "scenes/TrayFood.json", "TrayFood", 3));
        player = world->findFirst<RowWalk>();
        for (const Piece& p : kPieces)
            pieces.push_back(find(std::string("/Tray/") + p.name).getComponent<FoodObjects>());
        rig = world->findFirst<CameraRotation>();
        // The first tap starts the level: the attendant takes the one step to the first row.
        finger.press(*screenPointOf(*find("/HUD").findChild("FullscreenButton")));
        world->frame(kStep);
        letGo();
        run(1.1);
        ASSERT_FALSE(player->isMoving);
    }

    // Found once: a delivered piece moves under its passenger's target.
    FoodObjects& piece(int i) { return *pieces[static_cast<std::size_t>(i)]; }
    Object& target(int i) { return find("/Passengers/Passenger" + std::to_string(i) + "/Target"); }
    Object& find(const std::string& path) { return *world->activeScene()->find(path); }
    BoxCollider& box(FoodObjects& p) { return *p.object().findInSubtree<BoxCollider>(); }
    Vec2 screenOf(Vec3 at) { return *screenPointOf(at); }

    void pickUp(FoodObjects& p) {
        finger.press(screenOf(p.transform().position()));
        world->frame(kStep);
    }
    // Holds the finger over the passenger's tray table, at the height the piece was picked at.
    void moveOver(Object& t, float height) {
        Vec3 c = t.getComponent<Collider>()->bounds().center;
        finger.moveTo(screenOf({c.x, height, c.z}));
        world->frame(kStep);
    }
    void letGo() {
        finger.release();
        world->frame(kStep);
    }
    void deliver(FoodObjects& p, Object& t) {
        float height = p.transform().position().y;
        pickUp(p);
        moveOver(t, height);
        letGo();
    }
    float yaw() const { return rig->transform().localEulerAngles().y; }

    std::vector<FoodObjects*> pieces;
    RowWalk* player = nullptr;
    CameraRotation* rig = nullptr;
    PointerDriver finger{world->pointer()};
};

}  // namespace

TEST_F(TrayFoodTest, ABeverageIsHeldWithTheGrabHandAndSnapsBackWhenLetGoAwayFromAnyTarget) {
    FoodObjects& juice = piece(0);
    Vec3 rest = juice.transform().localPosition();
    Vec3 size = box(juice).size;
    pickUp(juice);
    Vec3 centre = box(juice).bounds().center;  // the hand rides along as the piece rises
    Object& hand = *juice.inputHand;
    EXPECT_TRUE(hand.activeSelf());
    expectNear(hand.transform().position() - centre, {-0.02f, 0.02f, -0.125f}, 1e-3);
    Vec3 eye = Camera::main()->transform().position();
    EXPECT_GT((hand.transform().position() - eye).length(), (centre - eye).length())
        << "the piece shows in front of the hand";
    EXPECT_EQ(hand.getComponent<Animator>()->currentStateName(), "HandGrab");
    expectNear(box(juice).size, size * 3.0f, 1e-3);
    EXPECT_FALSE(juice.object().getComponent<Rigidbody>()->isKinematic());
    EXPECT_NEAR(juice.transform().position().y, 1.1f, 1e-4);  // a held piece travels at tray height

    letGo();
    expectNear(juice.transform().localPosition(), rest, 1e-3);
    expectNear(box(juice).size, size, 1e-3);
    EXPECT_TRUE(juice.object().getComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_TRUE(find("/IdleHand").activeSelf());
}

TEST_F(TrayFoodTest, APieceLetGoAwayFromATargetSoundsAndWobblesUnlikeADelivery) {
    std::string error;
    auto bank = SoundBank::open(false, error);
    ASSERT_TRUE(bank) << error;
    Sound sound(*bank, nullptr);  // every sound played is traced
    Sound::install(&sound);
    struct Uninstall {
        ~Uninstall() { Sound::install(nullptr); }
    } uninstall;
    FoodObjects& juice = piece(0);
    Object& body = *juice.object().child(0);
    Vec3 rest = body.transform().localPosition();
    pickUp(juice);
    letGo();
    EXPECT_EQ(countTraced(R"("name":"refused")"), 1);
    EXPECT_FALSE(traced(R"("name":"drop")"));
    float farthest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        world->frame(kStep);
        farthest = std::max(farthest, std::fabs(body.transform().localPosition().x - rest.x));
    }
    EXPECT_GT(farthest, 0.01f) << "it shakes where it rests";
    EXPECT_LT(farthest, 0.05f);
    run(0.5);
    expectNear(body.transform().localPosition(), rest, 1e-5);  // and comes to rest there

    deliver(juice, target(0));
    ASSERT_TRUE(juice.IsDelivered());
    EXPECT_EQ(countTraced(R"("name":"drop")"), 1);
    EXPECT_EQ(countTraced(R"("name":"refused")"), 1);
}

TEST_F(TrayFoodTest, APieceIsSetDownOnTheTrayTableByItsKind) {
    struct Case {
        int piece;
        Vec3 offset;  // from the centre of the target's box
    };
    const Case cases[] = {{0, {0, -0.1613f, -0.5f}},          // a beverage, not the first variant
                          {1, {-0.01f, -0.1333f, -0.5714f}},  // other food, not the first variant
                          {2, {-0.2f, -0.1f, -0.5714f}},      // other food, the first variant
                          {3, {-0.2f, -0.2632f, -0.5714f}},   // meat
                          {4, {-0.2f, -0.0909f, -0.5714f}}};  // a beverage, the first variant
    FoodObjectManager::Instance()->OpenSprite(kServed - 1);   // every order showing, as in one long row
    for (const Case& c : cases) {
        SCOPED_TRACE(kPieces[c.piece].name);
        Vec3 centre = target(c.piece).getComponent<Collider>()->bounds().center;
        deliver(piece(c.piece), target(c.piece));
        ASSERT_TRUE(piece(c.piece).IsDelivered());
        expectNear(piece(c.piece).transform().position(), centre + c.offset, 1e-3);
        EXPECT_EQ(piece(c.piece).object().parent(), &target(c.piece));
        EXPECT_FALSE(target(c.piece).getComponent<Collider>()->enabled());
    }
}

TEST_F(TrayFoodTest, AServedPassengerTakesNoSecondPieceAndADeliveredPieceStaysPut) {
    deliver(piece(0), target(0));
    Vec3 placed = piece(0).transform().position();
    FoodObjects& other = piece(5);
    Vec3 rest = other.transform().localPosition();
    deliver(other, target(0));
    EXPECT_FALSE(other.IsDelivered());
    expectNear(other.transform().localPosition(), rest, 1e-3);

    piece(0).ComponentEnableTrue();
    EXPECT_FALSE(piece(0).object().getComponent<Selectable>()->enabled());
    deliver(piece(0), target(1));  // a press on it picks nothing up
    expectNear(piece(0).transform().position(), placed, 1e-3);
    piece(0).ComponentEnableFalse();
    EXPECT_FALSE(piece(0).object().getComponent<Drag>()->enabled());
}

TEST_F(TrayFoodTest, APassengerOfARowNotReachedYetTakesNoFoodUntilTheAttendantGetsThere) {
    FoodObjects& banana = piece(1);
    Vec3 rest = banana.transform().localPosition();
    deliver(banana, target(1));  // passenger 1 sits at the next row stop
    EXPECT_FALSE(banana.IsDelivered());
    expectNear(banana.transform().localPosition(), rest, 1e-3);
    EXPECT_TRUE(target(1).getComponent<Collider>()->enabled());
    EXPECT_FALSE(traced(R"("trigger":"Clap")"));

    deliver(piece(0), target(0));  // the first row's one order: the attendant walks on
    run(2.6);
    ASSERT_FALSE(player->isMoving);
    deliver(banana, target(1));
    EXPECT_TRUE(banana.IsDelivered());
}

TEST_F(TrayFoodTest, TheAttendantIsToldToCarryOnOneSecondAfterADelivery) {
    deliver(piece(0), target(0));
    run(0.9);
    EXPECT_TRUE(piece(1).object().getComponent<Selectable>()->enabled());  // the row is still open
    run(0.15);
    EXPECT_FALSE(piece(1).object().getComponent<Selectable>()->enabled());  // the row is done
    EXPECT_FALSE(player->isMoving);
    run(0.5);
    EXPECT_TRUE(player->isMoving);  // off to the next row
}

TEST_F(TrayFoodTest, HeldNearTheLeftEdgeTheViewTurnsUntilItsLimitAndEasesBackOnRelease) {
    float start = yaw();
    FoodObjects& p = piece(5);
    float height = p.transform().position().y;
    pickUp(p);
    const Screen& screen = world->screen();
    Camera* camera = Camera::main();
    // A point on the tray's plane at a fifth of the screen width, level with the tray, away
    // from every passenger.
    Vec2 tray = screenOf(find("/Tray").transform().position());
    Ray ray = camera->screenPointToRay({0.2f * screen.width, tray.y});
    Vec3 at = ray.origin + ray.direction * ((height - ray.origin.y) / ray.direction.y);
    finger.moveTo(screenOf(at));
    run(0.25);
    EXPECT_LT(yaw(), start - 10);
    // Back over the middle of the tray, well away from every passenger.
    finger.moveTo({0.5f * screen.width, tray.y});
    run(2.0);
    EXPECT_NEAR(yaw(), 150, 1e-3);  // the turn goes on to the limit
    letGo();
    run(3.0);
    EXPECT_NEAR(yaw(), start, 0.5);
}

TEST_F(TrayFoodTest, WhileTheAttendantWalksAHeldPieceNeitherKeepsTrayHeightNorTurnsTheView) {
    float start = yaw();
    player->isMoving = true;
    FoodObjects& p = piece(5);
    pickUp(p);
    EXPECT_GT(std::fabs(p.transform().position().y - 1.1f), 1e-3);
    const Screen& screen = world->screen();
    finger.moveTo({0.1f * screen.width, 0.55f * screen.height});
    run(0.5);
    EXPECT_NEAR(yaw(), start, 1e-3);
}

TEST_F(TrayFoodTest, TheTutorialMovesOnAtThePickUpAndEndsAtTheFirstDelivery) {
    Object& ftue = *find("/HUD").findChild("FTUE");
    EXPECT_TRUE(ftue.child(0)->activeSelf());
    pickUp(piece(0));
    EXPECT_FALSE(ftue.child(0)->activeSelf());
    EXPECT_TRUE(ftue.child(1)->activeSelf());
    moveOver(target(0), 1.075f);
    letGo();
    EXPECT_FALSE(ftue.activeSelf());
    for (const char* key : {"FTUE3", "FTUE3_1", "FTUE3_2"}) EXPECT_TRUE(settings->has(key)) << key;
}
