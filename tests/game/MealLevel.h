// The meal-ordering scene loaded as the game loads it, for tests of the order board, the food
// items, the serving tray, the tally and the cupboards: handles on its parts, and a finger that
// starts the level and drags a dish onto the serving tray as a player does.
#pragma once

#include "tests/game/GameTestKit.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/input/FingerPath.h"
#include "engine/input/PointerDriver.h"
#include "engine/input/Selectable.h"
#include "engine/view/ScreenPoint.h"
#include "game/level/CabinCrewController.h"
#include "game/level/UIManager.h"
#include "game/meal/FoodTarget.h"
#include "game/meal/KitchenCupboard.h"
#include "game/meal/LevelController.h"
#include "game/meal/OrderFood.h"
#include "game/meal/OrderImage.h"
#include "game/meal/SelectableFoodObjects.h"

class MealLevel : public GameTest {
protected:
    void SetUp() override {
        meal = loadLevel("scenes/MealOrdering.json", "MealOrdering", 2);
        ASSERT_TRUE(meal);
        board = world->findFirst<OrderFood>();
        tray = world->findFirst<FoodTarget>();
        tally = world->findFirst<LevelController>();
        ui = Quorvane::Games::Managers::UIManager::Instance();
        ASSERT_TRUE(board && tray && tally && ui);
    }

    SelectableFoodObjects& item(const char* name) {
        engine::Object* o = find(std::string("/Foods/") + name);
        EXPECT_TRUE(o) << name;
        return *o->getComponent<SelectableFoodObjects>();
    }
    // Opens the next order and waits for its balloon to arrive; the first is opened by the tap
    // on the start screen.
    void openOrder() {
        if (ui->isStarted) board->Order();
        else
            tapAt(*engine::screenPointOf(*find("/HUD/FullscreenButton")));
        run(OrderImage::kSlideSeconds + kStep);
    }
    void tapAt(engine::Vec2 at) {
        finger.press(at);
        world->frame(kStep);
        finger.release();
        world->frame(kStep);
    }
    bool held(SelectableFoodObjects& food) const {
        return food.object().getComponent<engine::Selectable>()->isSelected();
    }
    // Presses on the item where the screen shows it; a shut cupboard door in front of it is
    // tapped open first.
    void pickUp(SelectableFoodObjects& food) {
        engine::Vec2 at = *engine::screenPointOf(food.object());
        finger.press(at);
        world->frame(kStep);
        if (!held(food)) {
            finger.release();
            run(KitchenCupboard::kSwingSeconds + kStep);
            finger.press(at);
            world->frame(kStep);
        }
        EXPECT_TRUE(held(food)) << food.object().name() << " was not picked up";
    }
    // Picks the item up, moves the finger in a straight line to `to` over `seconds`, calling
    // `onTheWay` with the finger's point after each frame while the item is still held, and lifts
    // the finger at the end, or in the frame after the item lands on the tray.
    void drag(
        SelectableFoodObjects& food, engine::Vec2 to,
        const std::function<void(engine::Vec2)>& onTheWay = [](engine::Vec2) {}, double seconds = 0.5) {
        engine::FingerPath path{*engine::screenPointOf(food.object()), 0, seconds};
        pickUp(food);
        const int kFrames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 1; i <= kFrames && !food.IsPlaced(); ++i) {
            engine::Vec2 at = path.at(path.seconds * i / kFrames, to);
            finger.moveTo(at);
            world->frame(kStep);
            if (!food.IsPlaced()) onTheWay(at);
        }
        finger.release();
        world->frame(kStep);
    }
    void serve(SelectableFoodObjects& food) { drag(food, *engine::screenPointOf(tray->object())); }
    // Serves each of `dishes` for one order after another, with the pause the board takes.
    void serveAll(const std::vector<const char*>& dishes) {
        openOrder();
        for (const char* dish : dishes) {
            serve(item(dish));
            run(0.5 + OrderImage::kSlideSeconds);
        }
    }
    KitchenCupboard& cupboard(int i) const {
        return *find("/Galley/Cupboards/Cupboard" + std::to_string(i))->getComponent<KitchenCupboard>();
    }
    engine::Object* find(const std::string& path) const { return meal->find(path); }
    std::string counter() const { return board->orderText->text(); }

    engine::PointerDriver finger{world->pointer()};
    engine::Scene* meal = nullptr;
    OrderFood* board = nullptr;
    FoodTarget* tray = nullptr;
    LevelController* tally = nullptr;
    Quorvane::Games::Managers::UIManager* ui = nullptr;
};
