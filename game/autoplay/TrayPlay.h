// The bot's way through a tray-service level. While the attendant stands at a row it looks
// for a passenger whose order shows, presses on the piece of food that order asks for, drags
// it across the screen onto that passenger's tray table and lets go once it has been set
// down. Set to lose, it hands the first passenger a piece nobody ordered. It works only
// through the pointer it is given.
#pragma once

#include <vector>

#include "engine/core/Pointer.h"
#include "engine/core/World.h"

class CharacterFood;
class FoodObjects;

class TrayPlay {
public:
    explicit TrayPlay(bool win) : win_(win) {}

    // Presses, moves or lifts the pointer for the next frame when it is time.
    void beforeFrame(engine::World& world, engine::PointerState& pointer);

    // How long the finger takes from the tray to the passenger, and the pause after a delivery.
    static constexpr double kDragSeconds = 0.3;
    static constexpr double kPauseSeconds = 0.4;

private:
    void startDrag(engine::World& world, engine::PointerState& pointer);
    void followDrag(engine::World& world, engine::PointerState& pointer);
    FoodObjects* pieceFor(const CharacterFood& passenger) const;

    bool win_;
    bool wrongGiven_ = false;
    double quietUntil_ = 0;
    engine::Ref<FoodObjects> piece_;
    engine::Ref<CharacterFood> passenger_;
    engine::Vec2 from_;
    double dragStart_ = 0;
    std::vector<CharacterFood*> passengers_;  // reused every frame
    std::vector<FoodObjects*> pieces_;
};
