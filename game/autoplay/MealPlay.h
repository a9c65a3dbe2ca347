// The bot's way through a meal-ordering level. When an order's balloon has slid in, it presses
// on a food item where the screen shows it, drags the finger until the item sits over the
// serving tray and lets go once the item is placed. Set to win it picks the ordered dish every
// time; set to lose it serves a wrong dish for the first order.
#pragma once

#include "engine/core/World.h"

class SelectableFoodObjects;

class MealPlay {
public:
    explicit MealPlay(bool win) : win_(win) {}

    // Presses, moves or releases the pointer for the next frame when it is time to.
    void step(engine::World& world);

    // How long after an order opens the bot reaches for the food: the balloon's slide and a glance.
    static constexpr double kReactionSeconds = 1.2;
    // How far the finger moves in one frame at most, in screen pixels.
    static constexpr float kFingerPixelsPerFrame = 12.0f;
    // A drag that has not placed the item by then is given up and tried again.
    static constexpr double kGiveUpSeconds = 4.0;

private:
    SelectableFoodObjects* Choose(engine::World& world) const;
    void Drag(engine::World& world);

    bool win_;
    int seenOrders_ = 0;
    int servedOrder_ = 0;  // the order whose dish is on the tray, waiting for the next
    double orderOpenedAt_ = 0;
    bool wrongServed_ = false;
    bool servingWrong_ = false;  // the held item is the wrong dish, on purpose
    engine::Ref<SelectableFoodObjects> held_;
    engine::Vec2 finger_;
    double pressedAt_ = 0;
};
