// Switching the tray food on and off, and the row-by-row reveal of the orders.
#include "game/tray/FoodObjectManager.h"

#include "engine/core/Log.h"
#include "game/tray/FoodObjects.h"
#include "game/tray/SpriteBillboard.h"

void FoodObjectManager::describe(engine::FieldVisitor& f) {
    f("orderSprite", orderSprite, engine::atLeast(1) | engine::carrying<SpriteBillboard>());
    f("tray", tray, engine::sameLengthAs("orderSprite"));
}

void FoodObjectManager::onStart() {
    std::vector<FoodObjects*> found;
    engine::world().findAll(found);
    for (FoodObjects* piece : found) _foodObjects.emplace_back(piece);
    CloseComponent();
}

void FoodObjectManager::OpenComponent() {
    for (auto& piece : _foodObjects) piece->ComponentEnableTrue();
}

void FoodObjectManager::CloseComponent() {
    for (auto& piece : _foodObjects) piece->ComponentEnableFalse();
}

void FoodObjectManager::OpenSprite(int count) {
    for (int shown = 0; shown < count; ++shown, ++child) {
        if (child >= static_cast<int>(orderSprite.size())) {
            engine::Log::error(object().path() + ": FoodObjectManager has no order picture " + std::to_string(child) +
                               " to show (orderSprite holds " + std::to_string(orderSprite.size()) + ")");
            return;
        }
        orderSprite[static_cast<std::size_t>(child)]->setActive(true);
        tray[static_cast<std::size_t>(child)]->setTrigger("Open");
    }
}
