// The aisle walk with its bin rhythm and end check, and the meal level's two short moves.
#include "game/cabin/PlayerMove.h"

#include "engine/flow/Tween.h"
#include "game/cabin/LuggageDoorManager.h"
#include "game/shell/LevelTime.h"

// Runs two separate uses of one component. For the bins, MovePlayer starts the walk and the
// OpenBins rhythm side by side, and the end of the walk, not the last bin, leads to JudgeBins. For
// the meal, Move and FirstPositionMove hop to targetPosition and back to the position stored at
// the start. isMove is shared by both uses.
void PlayerMove::describe(engine::FieldVisitor& f) {
    f("targetPosition", targetPosition,
      "the end of the aisle walk (bins); the point moved to when a food item is grabbed (meal)");
    f("finishCameraObject", finishCameraObject, "the finish camera, activated when the walk ends");
    f("walkSeconds", walkSeconds, LevelTime::rule(), "seconds the walk down the aisle to targetPosition lasts");
    f("stages", stages, "how many bins open on the way: stage n opens doors[n] of the bins");
    f("beforeOpen", beforeOpen, LevelTime::rule(), "seconds from the start, or from the last bin, to the next bin");
    f("afterOpen", afterOpen, LevelTime::rule(), "seconds after a bin opens before the next one's wait begins");
    f("judgeDelay", judgeDelay, LevelTime::rule(), "seconds from the end of the walk to judging the bins");
    f("hopSeconds", hopSeconds, LevelTime::rule(), "seconds of the meal attendant's hop each way");
}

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
    isMove = true;
    engine::Ref<PlayerMove> me = this;
    engine::tween::move(object(), targetPosition, walkSeconds).ease(engine::Ease::Linear).onComplete([me] {
        if (!me) return;
        if (me->finishCameraObject) me->finishCameraObject->setActive(true);
        engine::startSequence(*me, me->JudgeBins());
    });
    engine::startSequence(*this, OpenBins());
}

// Stage 0 opens at beforeOpen, then one every beforeOpen + afterOpen; the rhythm stops after the
// last stage.
engine::Sequence PlayerMove::OpenBins() {
    // With the default timings, stages 0 to 6 open at 0.5, 1.7, 2.9 and so on up to 7.7 s. The
    // loop ends at about 8.4 s, so isMove is already false while the 11 s walk goes on.
    while (isMove) {
        if (_targetValue >= stages) {
            isMove = false;
            co_return;
        }
        co_await engine::waitSeconds(beforeOpen);
        if (LuggageDoorManager* bins = LuggageDoorManager::Instance()) bins->OpenDoor(_targetValue);
        co_await engine::waitSeconds(afterOpen);
        // The count is not reset, so once it has reached stages a further MovePlayer walks without
        // opening bins.
        _targetValue += 1;
    }
}

// With the defaults the verdict falls 11 + 2 = 13 s after MovePlayer. A longer bin rhythm must
// still fit before that, or late bins open after the judging.
engine::Sequence PlayerMove::JudgeBins() {
    co_await engine::waitSeconds(judgeDelay);
    if (LuggageDoorManager* bins = LuggageDoorManager::Instance()) bins->LevelController();
}

void PlayerMove::Move() { engine::tween::move(object(), targetPosition, hopSeconds); }

// Does nothing unless isMove is set. Move does not set it, so the caller has to do so before the
// hop back.
void PlayerMove::FirstPositionMove() {
    if (isMove) engine::tween::move(object(), _firstPosition, hopSeconds);
}
