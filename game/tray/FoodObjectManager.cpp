// Switching the tray food on and off, and the row-by-row reveal of the orders.
#include "game/tray/FoodObjectManager.h"

#include "game/tray/FoodObjects.h"

void FoodObjectManager::describe(engine::FieldVisitor& f) {
    f("orderSprite", orderSprite, engine::atLeast(1),
      "the seated passengers' order sprites to reveal, in serving order: row after row, seat after seat");
    f("tray", tray, engine::sameLengthAs("orderSprite"),
      "the tray tables, one per served seat in the order of orderSprite; each opens when its row is reached");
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
    for (int i = child; i < child + count; ++i) {
        orderSprite[static_cast<std::size_t>(i)]->setActive(true);
        tray[static_cast<std::size_t>(i)]->setTrigger("Open");
    }
    child += count;
}
