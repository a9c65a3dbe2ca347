// The flight attendant. In boarding it runs the view around each passenger (queue camera,
// row viewpoint, back to the pass check), opens and closes the tap gate and calls the next
// passenger. Its tray-service fields drive the row walk of that level.
#pragma once

#include "engine/core/World.h"
#include <vector>

#include "engine/flow/Sequence.h"
#include "game/level/BasePlayer.h"

class AirPlane;
class HandMove;
namespace Quorvane::Games::Managers {
class LevelManager;
}

class Player : public Quorvane::Games::BasePlayer {
    ENGINE_COMPONENT(Player)
public:
    bool isMoving = false;
    std::vector<engine::Ref<engine::Object>> targetTransform;
    engine::Vec3 firstPosition;
    engine::Ref<engine::Object> ticket;
    std::vector<int> orderCount;
    int luggageDoor = 0;

    void describe(engine::FieldVisitor& f) override;
    bool call(std::string_view operation) override;

    void StartCamera();
    void ChangeCamera(int value);
    void TargetArmChair(int target) { _targetValue = target; }
    void FirstCamera();
    void PlayerMove();
    void TargetMove();
    void FirstPositionMove();

    int TargetValue() const { return _targetValue; }

protected:
    void onEnable() override;
    void OnLevelStarted() override {}
    void OnLevelCompleted() override {}
    void OnLevelFailed() override {}

private:
    void SetQueueCamera(bool on);
    engine::Sequence OpeningSequence();
    engine::Sequence NextPassenger();
    engine::Sequence HidePass();
    engine::Sequence RowChange();
    void ArriveAtRow();

    engine::Ref<AirPlane> _airPlane;
    int _count = 0;
    int _targetValue = 0;
    engine::Ref<HandMove> _handMove;
    int characterOrderCount = 0;
    engine::Ref<Quorvane::Games::Managers::LevelManager> _levelManager;
};
