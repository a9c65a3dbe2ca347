// The overhead-bins level as a level kind: the HUD's start shows the tutorial until a first bin
// is shut by a tap, and the start tap sets the attendant walking down the aisle.
#pragma once

#include "game/bins/PlayerMove.h"
#include "game/level/LevelKind.h"
#include "game/level/UIManager.h"

class BinsKind : public Quorvane::Games::LevelKind {
    ENGINE_COMPONENT(BinsKind)
public:
    engine::Ref<PlayerMove> playerMove;

    // One overlay without steps, done with the first bin shut.
    static const Quorvane::Games::Managers::UIManager::Tutorial kTutorial;

    void describe(engine::FieldVisitor& f) override;
    void OpenTutorial(Quorvane::Games::Managers::UIManager& hud) override;
    void Begin() override;
    void BinClosedByTap(Quorvane::Games::Managers::UIManager& hud) override;
};
