// The aisle walk with its bin rhythm and end check, and the meal level's two short moves.
#include "game/bins/PlayerMove.h"

#include "engine/flow/Tween.h"
#include "game/bins/LuggageDoorManager.h"

// Moves its object by tweens and times the bins level. MovePlayer starts two things side by side:
// the walk, whose completion turns on the finish camera and starts JudgeBins, and OpenBins, which
// asks LuggageDoorManager for one door per stage. isMove keeps OpenBins going and also gates
// FirstPositionMove.
void PlayerMove::describe(engine::FieldVisitor& f) {
    f("targetPosition", targetPosition,
      "the end of the aisle walk (bins); the point moved to when a food item is grabbed (meal)");
    f("finishCameraObject", finishCameraObject, "the finish camera, activated when the walk ends");
}

// Runs a move by its exact name; an unknown name moves nothing and returns false.
bool PlayerMove::call(std::string_view operation) {
    if (operation == "MovePlayer") MovePlayer();
    else if (operation == "Move")
        Move();
    else if (operation == "FirstPositionMove")
        FirstPositionMove();
    else
        return false;
    return true;
}

void PlayerMove::MovePlayer() {
    // Set before OpenBins starts, because its loop tests the flag and would otherwise end without
    // opening a bin.
    isMove = true;
    // The walk may finish after this component is gone, so the callback holds a Ref and tests it
    // first.
    engine::Ref<PlayerMove> me = this;
    engine::tween::move(object(), targetPosition, kWalkSeconds).ease(engine::Ease::Linear).onComplete([me] {
        if (!me) return;
        if (me->finishCameraObject) me->finishCameraObject->setActive(true);
        engine::startSequence(*me, me->JudgeBins());
    });
    engine::startSequence(*this, OpenBins());
}

// Stages 0 to 6 open at 0.5 s, then every 1.2 s; the rhythm stops after the seventh.
engine::Sequence PlayerMove::OpenBins() {
    while (isMove) {
        if (_targetValue >= kStages) {
            isMove = false;
            co_return;
        }
        co_await engine::waitSeconds(kBeforeOpen);
        if (LuggageDoorManager* bins = LuggageDoorManager::Instance()) bins->OpenDoor(_targetValue);
        co_await engine::waitSeconds(kAfterOpen);
        _targetValue += 1;
    }
}

// A bin tapped shut during this delay still counts as shut, since the doors are read only after
// it.
engine::Sequence PlayerMove::JudgeBins() {
    co_await engine::waitSeconds(kJudgeDelay);
    if (LuggageDoorManager* bins = LuggageDoorManager::Instance()) bins->LevelController();
}

void PlayerMove::Move() { engine::tween::move(object(), targetPosition, kHopSeconds); }

void PlayerMove::FirstPositionMove() {
    if (isMove) engine::tween::move(object(), _firstPosition, kHopSeconds);
}
