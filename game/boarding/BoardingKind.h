// The boarding level as a level kind: the start tap opens the cabin door through the
// attendant. Its tutorial opens when a pass reaches the hand, and its end is the level flow's.
#pragma once

#include "game/boarding/Player.h"
#include "game/level/LevelKind.h"
#include "game/level/UIManager.h"

class BoardingKind : public Quorvane::Games::LevelKind {
    ENGINE_COMPONENT(BoardingKind)
public:
    engine::Ref<Player> player;

    // One overlay without steps, opened when a pass reaches the hand and done with the first
    // seat tap; its callers look at the done key first.
    static const Quorvane::Games::Managers::UIManager::Tutorial kTutorial;

    void describe(engine::FieldVisitor& f) override;
    void Begin() override;
};
