// Food categories carried by food items, tray pieces and seated passengers; a food matches an
// order when its type and its variant both agree.
#pragma once

#include <cstdint>

#include "engine/core/Fields.h"

namespace Quorvane::Games {

enum class FoodType : std::int32_t {
    Fruit = 0,
    Vegetable = 1,
    Beverage = 2,
    Fastfood = 3,
    Meat = 4,
    Dairyproducts = 5,
};
ENGINE_ENUM_NAMES(FoodType, "Fruit", "Vegetable", "Beverage", "Fastfood", "Meat", "Dairyproducts")

}  // namespace Quorvane::Games
