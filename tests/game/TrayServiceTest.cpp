// Seated passengers judging deliveries, the billboard that keeps order pictures upright, and
// the tray-service ending: every passenger claps on a win; six shuffled passengers show the
// three anger reactions, two each, on a loss.
#include "tests/game/GameTestKit.h"

#include "engine/anim/Animator.h"
#include "game/level/CabinCrewController.h"
#include "game/level/LevelManager.h"
#include "game/level/UIManager.h"
#include "game/tray/CharacterFood.h"
#include "game/tray/RowWalk.h"
#include "game/tray/SpriteBillboard.h"
#include "game/tray/TrayKind.h"

using namespace engine;
using Quorvane::Games::FoodType;
using Quorvane::Games::Managers::LevelManager;
using Quorvane::Games::Managers::UIManager;

namespace {

// Seats seven passengers who all want fruit of variant 2, wires them by hand to one manager and
// one crew controller, and hands them deliveries directly through FoodOrderController. Outcomes
// are read back from the manager's counts, the HUD's flags and the trace, where a passenger is
// told apart by its object path. The pointers are filled in SetUp and refer to objects held by the
// scene, so they are good only while that scene lives.
class TrayServiceTest : public GameTest {
protected:
    void SetUp() override {
        level();
        ui = place("hud").getComponent<UIManager>();
        crew = place("crew", {0, 0, -3}).getComponent<CabinCrewController>();
        Object& touch = world->activeScene()->createObject("TouchInput");
        manager = &world->activeScene()->createObject("LevelManager").addComponent<LevelManager>();
        manager->touchInput = &touch;
        // Fewer than the seven seated, so a level ends with the fourth delivery while three
        // passengers are still unserved.
        manager->characterTotalCount = 4;
        manager->_cabinCrewController = crew;
        attendant = &world->activeScene()->createObject("Attendant");
        TrayKind& kind = world->activeScene()->createObject("LevelKind").addComponent<TrayKind>();
        kind.walk = &attendant->addComponent<RowWalk>();
        manager->levelKind = &kind;
        ui->levelKind = &kind;
        // One more than the six who react to a loss, so the loss test can see that somebody is
        // left out.
        for (int i = 0; i < 7; ++i) passengers.push_back(&seatPassenger(i));
        run(kStep);
    }
    // The passenger is put together completely before addRoot, so its fields, model and order
    // sprite are in place when it enters the scene. The sprite's address is taken before std::move
    // gives the handle away.
    CharacterFood& seatPassenger(int i) {
        auto root = Object::create("Passenger" + std::to_string(i));
        auto& food = root->addComponent<CharacterFood>();
        food.foodType = FoodType::Fruit;
        food.foodTypeId = 2;
        food._levelManager = manager;
        food._cabinCrewController = crew;
        auto model = Object::create("Model");
        model->addComponent<Animator>().controller = "anim/bystander.json";
        root->addChild(std::move(model));
        auto sprite = Object::create("Order");
        food.orderSprite = sprite.get();
        root->addChild(std::move(sprite));
        return *world->activeScene()->addRoot(std::move(root)).getComponent<CharacterFood>();
    }
    // Passenger names differ by index, which makes the path unique. The quote closing the trigger
    // name matters: without it, a count of "Angry" would take in "Angry1" and "Angry2" as well.
    int triggered(CharacterFood& p, const char* trigger) {
        return countTraced("\"path\":\"/" + p.object().name() + "/Model\",\"trigger\":\"" + trigger + "\"");
    }

    UIManager* ui = nullptr;
    LevelManager* manager = nullptr;
    CabinCrewController* crew = nullptr;
    Object* attendant = nullptr;
    std::vector<CharacterFood*> passengers;
};

}  // namespace

TEST_F(TrayServiceTest, APassengerJudgesTypeAndVariantTogether) {
    struct Case {
        FoodType food;
        int variant;
        bool right;
    };
    // One full match, then only the variant wrong, then only the type wrong.
    const Case table[] = {{FoodType::Fruit, 2, true}, {FoodType::Fruit, 1, false}, {FoodType::Vegetable, 2, false}};
    // A new passenger for each case keeps the counts at 0 or 1, and three deliveries stay below
    // the total of four, so no end-of-level reaction mixes in.
    for (std::size_t i = 0; i < std::size(table); ++i) {
        CharacterFood& p = *passengers[i];
        p.FoodOrderController(table[i].food, table[i].variant);
        EXPECT_FALSE(p.orderSprite->activeSelf()) << i;
        EXPECT_EQ(triggered(p, "Clap"), table[i].right ? 1 : 0) << i;
        EXPECT_EQ(triggered(p, "Angry1"), table[i].right ? 0 : 1) << i;
    }
    EXPECT_EQ(manager->TrueCharacter(), 1);
    EXPECT_EQ(manager->FalseCharacter(), 2);
    EXPECT_EQ(countTraced(R"("trigger":"True")"), 1);
    EXPECT_EQ(countTraced(R"("trigger":"False")"), 2);
    EXPECT_TRUE(traced(R"("text":"OOPS !")"));
}

TEST_F(TrayServiceTest, EndOfLevelAngerComesInThreeVariants) {
    const std::pair<int, const char*> table[] = {{0, "Angry"}, {1, "Angry1"}, {7, "Angry2"}, {-1, "Angry2"}};
    for (auto [value, trigger] : table) {
        // The last two rows share a trigger on the same passenger, so the check is on growth, not
        // on the total.
        int before = triggered(*passengers[0], trigger);
        passengers[0]->Fail(value);
        EXPECT_EQ(triggered(*passengers[0], trigger), before + 1) << value;
    }
}

TEST_F(TrayServiceTest, AWrongDeliveryAmongFourEndsWithSixShuffledPassengersTwoPerAngerVariant) {
    // Four deliveries to one passenger still complete the level, and the single wrong one, the
    // third, is enough to lose it.
    for (int v : {2, 2, 1, 2}) passengers[0]->FoodOrderController(FoodType::Fruit, v);
    EXPECT_FALSE(manager->touchInput->activeSelf());
    auto angerOf = [&](CharacterFood& p) {
        return triggered(p, "Angry") + triggered(p, "Angry1") + triggered(p, "Angry2");
    };
    // Passenger 0 already has one "Angry1" from the wrong delivery, so only an increase from here
    // on counts as an ending reaction.
    std::vector<int> before;
    for (CharacterFood* p : passengers) before.push_back(angerOf(*p));
    run(0.5 - kStep);
    EXPECT_EQ(countTraced(R"("trigger":"Angry2")"), 0);  // not yet: the reactions wait half a second
    run(kStep);
    EXPECT_EQ(countTraced(R"("trigger":"Angry")"), 2);
    EXPECT_EQ(countTraced(R"("trigger":"Angry1")"), 1 + 2);  // the wrong delivery's own, then two
    EXPECT_EQ(countTraced(R"("trigger":"Angry2")"), 2);
    int reacting = 0;
    // The comparison adds at most 1 per passenger, so six triggers giving a sum of 6 also means
    // nobody was picked twice.
    for (std::size_t i = 0; i < passengers.size(); ++i) reacting += angerOf(*passengers[i]) > before[i];
    EXPECT_EQ(reacting, 6);  // of seven: entries from the seventh on get none
    EXPECT_TRUE(traced(R"("state":"YoureFIRED")"));
    // Half a second has already been run above, so the wait measured here is about 4.5 s.
    EXPECT_NEAR(secondsUntil([&] { return ui->isRetry; }) + 0.5, 5.0, 1e-6);
}

TEST_F(TrayServiceTest, AllRightDeliveriesMakeEveryPassengerClapAndOpenTheSuccessPanelFiveSecondsLater) {
    attendant->transform().setPosition({0, 0, 6});
    for (int i = 0; i < 4; ++i) passengers[static_cast<std::size_t>(i)]->FoodOrderController(FoodType::Fruit, 2);
    double panel = secondsUntil([&] { return ui->isContinue; });
    EXPECT_NEAR(panel, 5.0, 1e-6);
    // At least one, not exactly one: passengers 0 to 3 were each served correctly, which brings a
    // clap of its own, while 4 to 6 got no delivery and can only clap for the ending.
    for (CharacterFood* p : passengers) EXPECT_GE(triggered(*p, "Clap"), 1) << p->object().name();
    EXPECT_TRUE(traced(R"("state":"Clapping")"));
    EXPECT_LT(distance(attendant->transform().position(), attendant->getComponent<RowWalk>()->firstPosition), 0.01f);
}

TEST_F(TrayServiceTest, ABillboardFollowsTheCamerasPitchAndYawButNeverItsRoll) {
    Object& camera = world->activeScene()->createObject("Camera");
    camera.transform().setEulerAngles({20, 40, 30});
    camera.addComponent<Camera>().priority = 100;
    auto& sprite = world->activeScene()->createObject("Sprite").addComponent<SpriteBillboard>();
    run(kStep);
    Vec3 angles = sprite.transform().eulerAngles();
    // Roll turns about the forward axis and leaves forward unchanged, so the direction check below
    // cannot notice it and the z angle is checked separately. The dot product covers pitch and
    // yaw: a tolerance of 1e-4 allows about 0.8 degrees between the two directions.
    EXPECT_NEAR(angles.z, 0, 1e-3);
    Vec3 forward = sprite.transform().forward();
    Vec3 cameraForward = camera.transform().forward();
    EXPECT_NEAR(dot(forward, cameraForward), 1, 1e-4);
}
