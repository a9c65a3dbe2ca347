// Switching the tray food on and off, and the row-by-row reveal of the orders.
#include "game/tray/FoodObjectManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/tray/CharacterFood.h"
#include "game/tray/FoodObjects.h"
#include "game/tray/RowWalk.h"
#include "game/tray/SpriteBillboard.h"

// Locks or frees the whole set of tray food and reveals orders in serving order. onStart gathers
// the pieces and locks them; OpenComponent and CloseComponent then act on that stored list.
// OpenSprite moves the shared index child forward, so each call goes on where the last one ended.
void FoodObjectManager::describe(engine::FieldVisitor& f) {
    f("orderSprite", orderSprite, engine::atLeast(1) | engine::carrying<SpriteBillboard>(),
      "the seated passengers' order sprites to reveal, in serving order: row after row, seat after seat");
    f("tray", tray, engine::sameLengthAs("orderSprite"),
      "the tray tables, one per served seat in the order of orderSprite; each opens when its row is reached");
}

std::string FoodObjectManager::Lacks(const engine::Scene& scene) const {
    std::vector<FoodObjects*> pieces;
    std::vector<CharacterFood*> passengers;
    std::vector<RowWalk*> walks;
    scene.findAllPlaced(pieces);
    scene.findAllPlaced(passengers);
    scene.findAllPlaced(walks);
    for (CharacterFood* passenger : passengers) {
        // Type and variant must match exactly, so taking the first fit cannot cost a later
        // passenger with a different order its piece. Two passengers with the same order need two
        // pieces, because a used entry becomes null and is skipped.
        auto piece = std::find_if(pieces.begin(), pieces.end(), [&](const FoodObjects* p) {
            return p && p->foodType == passenger->foodType && p->foodId == passenger->foodTypeId;
        });
        if (piece == pieces.end())
            return passenger->object().path() + ": CharacterFood: orders food " +
                   std::to_string(static_cast<int>(passenger->foodType)) + " (foodTypeId " +
                   std::to_string(passenger->foodTypeId) + "), and no piece of the tray left for it is that food";
        *piece = nullptr;  // each piece serves one order
    }
    for (RowWalk* walk : walks) {
        // Summed in a wider type than the counts, so large values in scene data cannot wrap round
        // and slip under the limit.
        long long asked = 0;
        for (int count : walk->orderCount) asked += count;
        if (asked > static_cast<long long>(orderSprite.size()))
            return walk->object().path() + ": RowWalk.orderCount: the stops ask for " + std::to_string(asked) +
                   " orders, and " + object().path() + "'s FoodObjectManager.orderSprite shows " +
                   std::to_string(orderSprite.size());
    }
    return "";
}

void FoodObjectManager::onStart() {
    std::vector<FoodObjects*> found;
    engine::world().findAll(found);
    // The list must be filled before CloseComponent runs, since that loops over it.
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
    // child is not reset between calls: counts of 3 and then 2 reveal entries 0 to 2 and then 3 to
    // 4. A count of zero or less reveals nothing.
    for (int shown = 0; shown < count; ++shown, ++child) {
        if (child >= static_cast<int>(orderSprite.size())) {
            engine::Log::error(object().path() + ": FoodObjectManager has no order picture " + std::to_string(child) +
                               " to show (orderSprite holds " + std::to_string(orderSprite.size()) + ")");
            return;
        }
        orderSprite[static_cast<std::size_t>(child)]->setActive(true);
        // Uses the same index as the order sprite without a check of its own; the sameLengthAs
        // rule in describe keeps it in range.
        tray[static_cast<std::size_t>(child)]->setTrigger("Open");
    }
}
