// The bot's way through a meal-ordering level, played as a finger would. When an order's
// balloon has slid in, it looks where the dish it wants sits: behind a shut cupboard door it
// taps the door; in view, it presses on the dish, moves the finger in a straight line to the
// serving tray and lets go there. Set to win it picks the ordered dish every time; set to lose
// it serves a wrong dish for the first order.
#pragma once

#include "engine/core/World.h"
#include "engine/input/FingerPath.h"
#include "game/autoplay/BotNote.h"

class SelectableFoodObjects;

class MealPlay {
public:
    explicit MealPlay(bool win) : win_(win) {}

    // Presses, moves or releases the pointer for the next frame when it is time to.
    void step(engine::World& world);
    // What the bot last tried and what stood in its way.
    const BotNote& note() const { return note_; }

    // How long after an order opens the bot reaches for the food: the balloon's slide and a glance.
    static constexpr double kReactionSeconds = 1.2;
    // How long the finger takes from the dish to the tray.
    static constexpr double kDragSeconds = 0.5;
    // After tapping a door: its swing and a look at what is inside.
    static constexpr double kLookAgainSeconds = 0.4;

private:
    SelectableFoodObjects* Choose(engine::World& world) const;
    void Reach(engine::World& world, SelectableFoodObjects& item);
    void Drag(engine::World& world);
    void LetGo();

    bool win_;
    int seenOrders_ = 0;
    int servedOrder_ = 0;  // the order whose dish is on the tray, waiting for the next
    double orderOpenedAt_ = 0;
    double lookAgainAt_ = 0;
    bool wrongServed_ = false;
    bool servingWrong_ = false;  // the held item is the wrong dish, on purpose
    bool releasePending_ = false;
    engine::Ref<SelectableFoodObjects> held_;
    engine::FingerPath path_;  // from the dish, pressed, to the tray
    engine::Vec2 to_;
    BotNote note_;
};
