// The serving tray of the meal level: picks the slot a placed food item lands on, by the
// item's own type and variant, and shows the matching piece on the crew member's tray.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "game/shell/FoodType.h"

class CabinCrewController;

class FoodTarget : public engine::Component {
    ENGINE_COMPONENT(FoodTarget)
public:
    // The drinks' fixed slots, and the one slot of every other variant of the side dishes.
    static constexpr int kDrinkSlot = 3;
    static constexpr int kOtherDrinkSlot = 4;
    static constexpr int kOtherSideSlot = 6;
    // Every slot TakeSlot hands out: the plates from 0, the drinks, the sides from 5.
    static constexpr int kSlots = 7;

    std::vector<engine::Ref<engine::Object>> foodTarget;
    int plateFood = 0;
    int muffinFood = 5;
    engine::Ref<CabinCrewController> cabinCrewController;

    void describe(engine::FieldVisitor& f) override;

    engine::Vec3 FoodTargetPosition(Quorvane::Games::FoodType foodType, int foodId);

    // The slot an item takes now; advances the meat or side-dish counter when it uses one.
    int TakeSlot(Quorvane::Games::FoodType foodType, int foodId);
};
