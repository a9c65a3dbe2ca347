// The tray-service scene file as the tray code needs it: at least six seated passengers, each
// row stop's orders revealed in serving order on the passengers beside that stop, one piece
// on the tray for every order, order sprites hidden until their row and kept upright, the
// level's delivery count, the tutorial's first step shown on a free overlay, and the order
// cards of each row in view on every upright phone shape. Then a whole play of the scene by
// finger: every piece comes to rest on its passenger's tray table, and the reaction text has
// gone before the task card is marked. The bin left open is in full view, beats until it is
// shut, and shutting it touches no tutorial.
#include "tests/game/GameTestKit.h"

#include <algorithm>
#include <numeric>

#include "engine/input/PointerDriver.h"
#include "engine/look/Outline.h"
#include "engine/look/Shape.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/ScreenBounds.h"
#include "engine/view/ScreenPoint.h"
#include "game/bins/LuggageDoor.h"
#include "game/level/LevelManager.h"
#include "game/level/UIManager.h"
#include "game/tray/CharacterFood.h"
#include "game/tray/FoodObjectManager.h"
#include "game/tray/FoodObjects.h"
#include "game/tray/RowWalk.h"
#include "game/tray/SpriteBillboard.h"

using namespace engine;

namespace {

class TraySceneTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadLevel("scenes/TrayService.json", "TrayService", 3));
        player = world->findFirst<RowWalk>();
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
    FoodObjects* orderedBy(const CharacterFood& passenger) const {
        for (FoodObjects* piece : pieces)
            if (piece->foodType == passenger.foodType && piece->foodId == passenger.foodTypeId) return piece;
        return nullptr;
    }
    // A finger presses on the piece, slides straight to where the passenger's target shows and
    // lifts there.
    void drag(FoodObjects& piece, Object& target) {
        std::optional<Vec2> from = screenPointOf(piece.object());
        std::optional<Vec2> to = screenPointOf(target);
        ASSERT_TRUE(from && to);
        finger.press(*from);
        world->frame(kStep);
        for (int i = 1; i <= 20; ++i) {
            finger.moveTo(*from + (*to - *from) * (i / 20.0f));
            world->frame(kStep);
        }
        finger.release();
        world->frame(kStep);
    }
    RowWalk* player = nullptr;
    FoodObjectManager* food = nullptr;
    PointerDriver finger{world->pointer()};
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
            EXPECT_GT(at.z - seat.z, 0.0f) << "ahead of the stop";
            EXPECT_LT(at.z - seat.z, 2.5f) << "the row right ahead of the stop";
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
    // The overlay stays shown all level, also once the tutorial is done: it draws no box of its own.
    EXPECT_EQ(ftue.getComponent<Image>()->color.a, 0.0f);
    EXPECT_EQ(ftue.getComponent<Text>()->text(), "");
}

TEST_F(TraySceneTest, PlayedByFingerEveryPieceRestsOnItsPassengersTrayTableAndTheReactionGoesBeforeTheCard) {
    auto* ui = Quorvane::Games::Managers::UIManager::Instance();
    finger.press(*screenPointOf(*ui->object().findChild("FullscreenButton")));
    world->frame(kStep);
    finger.release();
    Object& reaction = *ui->object().findChild("ActionText");
    std::vector<LuggageDoor*> bins;
    world->findAll(bins);
    auto open = std::find_if(bins.begin(), bins.end(), [](LuggageDoor* bin) { return bin->isDoorState; });
    ASSERT_NE(open, bins.end()) << "a bin stands open";
    EXPECT_GE((*open)->stageId, 1) << "after the first row: there is time to shut it";
    run(0.5);
    finger.press(*screenPointOf((*open)->object().getComponent<Collider>()->bounds().center));
    world->frame(kStep);
    finger.release();
    world->frame(kStep);
    EXPECT_FALSE((*open)->isDoorState) << "shut by a tap";
    std::size_t next = 0;
    for (std::size_t stop = 0; stop < player->targetTransform.size(); ++stop) {
        ASSERT_GE(secondsUntil([&] { return !player->isMoving && food->orderSprite[next]->activeSelf(); }), 0) << stop;
        run(0.1);
        for (int i = 0; i < player->orderCount[stop]; ++i, ++next) {
            CharacterFood& passenger = *owner(*food->orderSprite[next]);
            SCOPED_TRACE(passenger.object().path());
            FoodObjects* piece = orderedBy(passenger);
            ASSERT_TRUE(piece);
            drag(*piece, *passenger.object().findChild("Target"));
            ASSERT_TRUE(piece->IsDelivered());
            EXPECT_GT(reaction.transform().localScale().x, 0.5f) << "the reaction pops up";

            Object& table = *passenger.object().findChild("TrayTable")->findChild("Table");
            Vec3 onTable = piece->transform().position() - table.transform().position();
            Vec3 tableSize = table.getComponent<Shape>()->size;
            float pieceHeight = piece->object().findChild("Body")->getComponent<Shape>()->size.y;
            EXPECT_LT(std::fabs(onTable.x), tableSize.x / 2);
            EXPECT_LT(std::fabs(onTable.z), tableSize.z / 2);
            EXPECT_NEAR(onTable.y - pieceHeight / 2, tableSize.y / 2, 0.01f) << "standing on the table top";
            run(2.5);  // the view follows the piece, then settles back
        }
    }
    Object& doneMark = *ui->taskCard->child(1)->child(0)->child(0);
    ASSERT_GE(secondsUntil([&] { return doneMark.activeInHierarchy(); }), 0);
    EXPECT_EQ(reaction.transform().localScale().x, 0.0f) << "gone before the card and its mark show";
    ASSERT_GE(secondsUntil([&] { return ui->isContinue; }), 0);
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

// The bin standing open over the aisle can be seen and reached: before the start, and at every
// row stop before its own, its whole open door lies on the screen and clear of the task card, on every
// upright phone shape. Until it is shut it beats and an outline rings it; a tap shuts it, and it
// is still, plain and its own size again. Shutting it is no lesson of the tray level: the tray
// tutorial stays up and the bins tutorial is still to come.
TEST_F(TraySceneTest, TheOpenBinIsInFullViewClearOfTheCardAndBeatsUntilATapShutsIt) {
    const Screen screens[] = {{540, 960}, {390, 844}, {360, 800}, {412, 915}, {540, 1260}, {320, 568}};
    auto* ui = Quorvane::Games::Managers::UIManager::Instance();
    std::vector<LuggageDoor*> doors;
    world->findAll(doors);
    auto open = std::find_if(doors.begin(), doors.end(), [](LuggageDoor* d) { return d->isDoorState; });
    ASSERT_NE(open, doors.end());
    LuggageDoor& door = **open;
    Object& bin = *door.object().parent();
    Vec3 ownSize = bin.transform().localScale();
    run(1);  // the door has swung open
    std::vector<Vec3> stands{player->transform().position()};
    for (int stop = 0; stop < door.stageId; ++stop)
        stands.push_back(player->targetTransform[stop]->transform().position());
    for (std::size_t i = 0; i < stands.size(); ++i) {
        player->transform().setPosition(stands[i]);
        for (const Screen& screen : screens) {
            world->screen() = screen;
            SCOPED_TRACE(door.object().path() + " from stand " + std::to_string(i) + " on " +
                         std::to_string(screen.width) + "x" + std::to_string(screen.height));
            std::optional<Rect> seen = screenBoundsOf(door.object());
            ASSERT_TRUE(seen);
            EXPECT_GE(seen->x, 0);
            EXPECT_GE(seen->y, 0);
            EXPECT_LE(seen->max().x, screen.width);
            EXPECT_LE(seen->max().y, screen.height);
            std::optional<Rect> card = ui->task->getComponent<RectTransform>()->screenRect();
            ASSERT_TRUE(card);
            bool clear = seen->y >= card->max().y || seen->max().y <= card->y;
            EXPECT_TRUE(clear) << "the bin spans " << seen->y << "-" << seen->max().y << ", the card " << card->y << "-"
                               << card->max().y;
        }
    }

    player->transform().setPosition(stands[0]);
    world->screen() = {540, 960};
    float smallest = 10, largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world->frame(kStep);
        smallest = std::min(smallest, bin.transform().localScale().x);
        largest = std::max(largest, bin.transform().localScale().x);
    }
    EXPECT_GT(largest - smallest, 0.1f * ownSize.x) << "the open bin beats";
    auto* ring = bin.getComponent<Outline>();
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->visible());

    Object& ftue = *ui->object().findChild("FTUE");
    finger.press(*screenPointOf(*ui->object().findChild("FullscreenButton")));
    world->frame(kStep);
    finger.release();
    run(0.5);
    EXPECT_TRUE(ring->visible()) << "still ringed on the way";
    finger.press(*screenPointOf(door.object().getComponent<Collider>()->bounds().center));
    world->frame(kStep);
    finger.release();
    world->frame(kStep);
    ASSERT_FALSE(door.isDoorState) << "shut by a tap";
    EXPECT_EQ(bin.transform().localScale(), ownSize);
    EXPECT_FALSE(ring->visible());
    run(0.5);
    EXPECT_EQ(bin.transform().localScale(), ownSize) << "still once shut";
    EXPECT_FALSE(settings->has("FTUE4")) << "the bins tutorial is still to come";
    EXPECT_TRUE(ftue.activeSelf());
    EXPECT_TRUE(ftue.child(0)->activeSelf()) << "the tray tutorial's first step stays up";
}
