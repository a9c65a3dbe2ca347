// Slot choice on the serving tray and the crew tray's mirror of it.
#include "game/meal/FoodTarget.h"

#include "engine/physics/Collider.h"
#include "game/level/CabinCrewController.h"

using Quorvane::Games::FoodType;

void FoodTarget::describe(engine::FieldVisitor& f) {
    f("foodTarget", foodTarget, engine::atLeast(kSlots), "the serving tray's slots, by index");
    f("plateFood", plateFood, "the next slot for a Meat item");
    f("muffinFood", muffinFood, "the next slot for an item of any other type with variant 0");
    f("cabinCrewController", cabinCrewController, engine::required(),
      "the crew member whose tray mirrors the placed food");
    // A dish is placed when it meets the tray's drop zone, a trigger.
    f.needsTaggedInSubtree("Target", engine::triggerCollider());
}

int FoodTarget::TakeSlot(FoodType foodType, int foodId) {
    if (foodType == FoodType::Beverage) return foodId == 0 ? kDrinkSlot : kOtherDrinkSlot;
    // The first meat gets slot 0 and the next slot 1.
    if (foodType == FoodType::Meat) return plateFood++;
    if (foodId != 0) return kOtherSideSlot;
    int slot = muffinFood;
    muffinFood += 2;
    return slot;
}

// Call once per placed item, since a call may use up a slot.
engine::Vec3 FoodTarget::FoodTargetPosition(FoodType foodType, int foodId) {
    int slot = TakeSlot(foodType, foodId);
    cabinCrewController->OpenFoodObject(slot);
    return foodTarget[static_cast<std::size_t>(slot)]->transform().position();
}
