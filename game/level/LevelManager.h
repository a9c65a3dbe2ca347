// The level's lifecycle reports and events, the stored level number, the result tallies of
// the boarding and tray-service levels and the end sequences of the boarding, tray-service and
// overhead-bins levels: reactions, the task card, then the result panel through the UI manager.
// The kind's own cast reacts through the scene's `LevelKind`. The endings' timings are the
// scene's; the defaults are the shipped ones.
#pragma once

#include <optional>
#include "engine/core/World.h"

#include "engine/core/Object.h"
#include "engine/flow/Sequence.h"
#include "engine/flow/StaticEvent.h"

#include "game/level/LevelKind.h"

class CabinCrewController;

namespace Quorvane::Games::Managers {

class LevelManager : public engine::Component {
    ENGINE_COMPONENT(LevelManager)
public:
    static inline engine::StaticEvent LevelStart;
    static inline engine::StaticEvent LevelComplete;
    static inline engine::StaticEvent LevelFail;

    int characterTotalCount = 0;
    bool isLevelState = false;
    engine::Ref<engine::Object> touchInput;
    engine::Ref<engine::Object> confetti;
    engine::Ref<LevelKind> levelKind;
    // The crew member, who reacts to the results and walks up after a wrong seat.
    engine::Ref<CabinCrewController> _cabinCrewController;
    // Seconds from the result to the task card's mark in each ending: every passenger seated
    // right (OpenSuccuessPanel), a tray service or the bins won (OpenFinishPanel), a tray
    // service lost (OpenFailPanel), a bin left open (FinishPanel); then from the mark to the
    // result panel.
    float successDelay = 1.5f;
    float finishDelay = 3.5f;
    float failDelay = 3.5f;
    float finishFailDelay = 2.0f;
    float panelDelay = 1.0f;
    // Tray service: from the last delivery to the passengers' reactions.
    float reactionDelay = 0.5f;
    // Bins won: from the result to the rank badge.
    float rankDelay = 3.5f;

    void describe(engine::FieldVisitor& f) override;

    static void StartLevel();
    static void InitLevelComplete(std::optional<int> score);
    static void InitLevelFail(std::optional<int> score);

    void Stage1Controller(int value);
    void CabinCrewMove();
    void Stage3Controller(int value);
    void Level4Success();
    void CabinFinishMove();

    int TrueCharacter() const { return trueCharacter; }
    int FalseCharacter() const { return falseCharacter; }
    // Every passenger's result is in.
    bool AllJudged() const { return trueCharacter + falseCharacter >= characterTotalCount; }

protected:
    void onStart() override;

private:
    // An end sequence: after `delay` seconds the task card shows the result, `panelDelay` later
    // the result panel opens (the card closing first on a win).
    struct Ending {
        double delay;
        bool won;
    };
    Ending OpenSuccuessPanel() const { return {successDelay, true}; }
    Ending OpenFinishPanel() const { return {finishDelay, true}; }
    Ending OpenFailPanel() const { return {failDelay, false}; }
    Ending FinishPanel() const { return {finishFailDelay, false}; }

    void CharacterAnimation();
    engine::Sequence PlayerMove(int state);
    engine::Sequence EndSequence(Ending ending);
    engine::Sequence RankOpen();

    int trueCharacter = 0;
    int falseCharacter = 0;
};

}  // namespace Quorvane::Games::Managers
