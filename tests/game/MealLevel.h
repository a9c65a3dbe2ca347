// The meal-ordering scene loaded as the game loads it, for tests of the order board, the food
// items, the serving tray, the tally and the cupboards: handles on its parts and a way to put
// an item onto the serving tray as a drag would.
#pragma once

#include "tests/game/GameTestKit.h"

#include <string>
#include <vector>

#include "engine/scene/SceneFileLoader.h"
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
        std::string error;
        auto scene = engine::SceneFileLoader(templates).loadFile("scenes/MealOrdering.json", "MealOrdering", 2, error);
        ASSERT_TRUE(scene) << error;
        meal = scene.get();
        world->addScene(std::move(scene));
        run(kStep);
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
    // Opens the next order and waits for its balloon to arrive.
    void openOrder() {
        board->Order();
        run(OrderImage::kSlideSeconds + kStep);
    }
    // Moves the item into the serving tray's trigger, as the finger would, and lets the contact
    // happen.
    void serve(SelectableFoodObjects& food) {
        engine::Vec3 at = tray->object().getComponent<engine::Collider>()->bounds().center;
        food.transform().setPosition({at.x, at.y - 0.1f, at.z});
        run(2 * kStep);
    }
    // Serves each of `dishes` for one order after another, with the pause the board takes.
    void serveAll(const std::vector<const char*>& dishes) {
        openOrder();
        for (const char* dish : dishes) {
            serve(item(dish));
            run(0.5 + OrderImage::kSlideSeconds);
        }
    }
    engine::Object* find(const std::string& path) const { return meal->find(path); }
    std::string counter() const { return board->orderText->text(); }

    engine::Scene* meal = nullptr;
    OrderFood* board = nullptr;
    FoodTarget* tray = nullptr;
    LevelController* tally = nullptr;
    Quorvane::Games::Managers::UIManager* ui = nullptr;
};
