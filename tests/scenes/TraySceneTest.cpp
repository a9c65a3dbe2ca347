// The tray-service scene file as the tray code needs it: at least six seated passengers, each
// row stop's orders revealed in serving order on the passengers beside that stop, one piece
// on the tray for every order, order sprites hidden until their row and kept upright, the
// level's delivery count, the tutorial's first step shown on a free overlay, and the order
// cards of each row in view on every upright phone shape.
#include "tests/game/GameTestKit.h"

#include <numeric>

#include "engine/scene/SceneFileLoader.h"
#include "engine/view/ScreenBounds.h"
#include "game/boarding/Player.h"
#include "game/level/LevelManager.h"
#include "game/level/UIManager.h"
#include "game/tray/CharacterFood.h"
#include "game/tray/FoodObjectManager.h"
#include "game/tray/FoodObjects.h"
#include "game/tray/SpriteBillboard.h"

using namespace engine;

namespace {

class TraySceneTest : public GameTest {
protected:
    void SetUp() override {
        std::string error;
        auto scene = SceneFileLoader(templates).loadFile("scenes/TrayService.json", "TrayService", 3, error);
        ASSERT_TRUE(scene) << error;
        world->addScene(std::move(scene));
        run(kStep);
        player = world->findFirst<Player>();
        food = FoodObjectManager::Instance();
        ASSERT_TRUE(player && food);
        world->findAll(passengers);
        world->findAll(pieces);
    }
    CharacterFood* owner(Object& sprite) const {
        for (CharacterFood* p : passengers)
            if (p->orderSprite.get() == &sprite) return p;
        return nullptr;
    }
    Player* player = nullptr;
    FoodObjectManager* food = nullptr;
    std::vector<CharacterFood*> passengers;
    std::vector<FoodObjects*> pieces;
};

}  // namespace

TEST_F(TraySceneTest, EveryRowStopRevealsTheOrdersOfThePassengersBesideIt) {
    EXPECT_GE(passengers.size(), 6u);
    ASSERT_EQ(player->orderCount.size(), player->targetTransform.size());
    int total = std::accumulate(player->orderCount.begin(), player->orderCount.end(), 0);
    ASSERT_EQ(food->orderSprite.size(), static_cast<std::size_t>(total));
    ASSERT_EQ(food->tray.size(), food->orderSprite.size());
    EXPECT_EQ(world->findFirst<Quorvane::Games::Managers::LevelManager>()->characterTotalCount, total);
    std::size_t next = 0;
    for (std::size_t stop = 0; stop < player->targetTransform.size(); ++stop) {
        Vec3 at = player->targetTransform[stop]->transform().position();
        for (int i = 0; i < player->orderCount[stop]; ++i, ++next) {
            SCOPED_TRACE(next);
            Object& sprite = *food->orderSprite[next];
            CharacterFood* passenger = owner(sprite);
            ASSERT_TRUE(passenger);
            EXPECT_FALSE(sprite.activeSelf());
            EXPECT_TRUE(sprite.getComponent<SpriteBillboard>());
            EXPECT_TRUE(food->tray[next]->object().isDescendantOf(passenger->object()));
            Vec3 seat = passenger->transform().position();
            EXPECT_LT(std::fabs(seat.z - at.z), 1.5f) << "within reach of the stop";
            Object* target = passenger->object().findChild("Target");
            ASSERT_TRUE(target);
            EXPECT_EQ(target->tag(), "Target");
        }
    }
}

TEST_F(TraySceneTest, TheTrayCarriesAPieceForEveryOrderAndTheTutorialStartsOnItsFirstStep) {
    for (CharacterFood* passenger : passengers) {
        bool onTray = false;
        for (FoodObjects* piece : pieces)
            onTray = onTray || (piece->foodType == passenger->foodType && piece->foodId == passenger->foodTypeId);
        EXPECT_TRUE(onTray) << passenger->object().path();
    }
    EXPECT_GT(pieces.size(), passengers.size()) << "a piece nobody ordered makes a wrong choice possible";
    for (FoodObjects* piece : pieces) EXPECT_TRUE(piece->object().isDescendantOf(player->object()));
    Object& ftue = *Quorvane::Games::Managers::UIManager::Instance()->object().findChild("FTUE");
    EXPECT_TRUE(ftue.child(0)->activeSelf());
    EXPECT_FALSE(ftue.child(1)->activeSelf());
}

// At each row stop the attendant's view shows the whole order card of every passenger of that
// row, on every upright phone shape from 9:16 to 9:21.
TEST_F(TraySceneTest, AtEveryRowStopTheOrderCardsLieWhollyOnTheScreen) {
    const Screen screens[] = {{540, 960}, {1080, 1920}, {390, 844}, {360, 800}, {412, 915}, {540, 1260}};
    std::size_t next = 0;
    for (std::size_t stop = 0; stop < player->targetTransform.size(); ++stop) {
        Vec3 at = player->targetTransform[stop]->transform().position();
        player->transform().setPosition({at.x, player->transform().position().y, at.z});
        std::vector<Object*> cards;
        for (int i = 0; i < player->orderCount[stop]; ++i) cards.push_back(food->orderSprite[next++].get());
        for (Object* card : cards) card->setActive(true);
        run(kStep);
        for (const Screen& screen : screens) {
            world->screen() = screen;
            for (Object* card : cards) {
                SCOPED_TRACE("stop " + std::to_string(stop) + ", " + card->path() + " on " +
                             std::to_string(screen.width) + "x" + std::to_string(screen.height));
                std::optional<Rect> bounds = screenBoundsOf(*card);
                ASSERT_TRUE(bounds);
                EXPECT_GE(bounds->x, 0);
                EXPECT_GE(bounds->y, 0);
                EXPECT_LE(bounds->max().x, screen.width);
                EXPECT_LE(bounds->max().y, screen.height);
            }
        }
        for (Object* card : cards) card->setActive(false);
    }
}
