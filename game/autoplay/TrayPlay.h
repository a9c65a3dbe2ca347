// The bot's way through a tray-service level. While the attendant stands at a row it looks
// for a passenger whose order shows, presses on the piece of food that order asks for, moves
// the finger straight to where that passenger's target shows on screen and lifts it there,
// as a finger would, with no correction on the way. Set to lose, it hands the first passenger
// a piece nobody ordered. It works only through the pointer it is given.
#pragma once

#include <vector>

#include "engine/core/Pointer.h"
#include "engine/core/World.h"
#include "engine/input/FingerPath.h"
#include "game/autoplay/BotNote.h"

class CharacterFood;
class FoodObjects;

class TrayPlay {
public:
    explicit TrayPlay(bool win) : win_(win) {}

    // Presses, moves or lifts the pointer for the next frame when it is time.
    void beforeFrame(engine::World& world, engine::PointerState& pointer);
    // True from the press of a drag to its release.
    bool dragging() const;
    // What the bot last tried and what stood in its way.
    const BotNote& note() const { return note_; }

    // How long the finger takes from the tray to the passenger, and the pause after a drag.
    static constexpr double kDragSeconds = 0.3;
    static constexpr double kPauseSeconds = 0.4;

private:
    void startDrag(engine::World& world, engine::PointerState& pointer);
    void followDrag(engine::World& world, engine::PointerState& pointer);
    bool suits(const FoodObjects& piece, const CharacterFood& passenger) const;
    bool viewSettled();

    bool win_;
    bool wrongGiven_ = false;
    double quietUntil_ = 0;
    engine::Ref<FoodObjects> piece_;
    engine::Ref<CharacterFood> passenger_;
    engine::FingerPath path_;  // from the piece, pressed, to the passenger
    engine::Vec2 to_;
    bool arrived_ = false;
    engine::Vec3 restLook_;
    bool restLookKnown_ = false;
    std::vector<CharacterFood*> passengers_;  // reused every frame
    std::vector<FoodObjects*> pieces_;
    BotNote note_;
};
