// The flight attendant of the boarding level: runs the view around each passenger (queue
// camera, row viewpoint, back to the pass check), opens and closes the tap gate and calls the
// next passenger.
#pragma once

#include <vector>
#include "engine/core/World.h"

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
    // The row viewpoints, by the chosen seat's row.
    std::vector<engine::Ref<engine::Object>> targetTransform;
    engine::Vec3 firstPosition;
    engine::Ref<engine::Object> ticket;
    // The boarding's pacing (the attendant template's): the queue camera to the door opening,
    // the moves to a row's viewpoint and back, then the next passenger called and the pass put
    // away.
    float doorDelay = 1.2f;
    float rowSeconds = 1.0f;
    float backSeconds = 1.0f;
    float nextPassengerDelay = 0.25f;
    float passHideDelay = 0.25f;
    // The camera that shows the queue at the door, switched on while a passenger comes forward.
    engine::Ref<engine::Object> queueCamera;

    void describe(engine::FieldVisitor& f) override;
    bool call(std::string_view operation) override;

    void StartCamera();
    void ChangeCamera(int value);
    void TargetArmChair(int target) { _targetValue = target; }
    void FirstCamera();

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

    engine::Ref<AirPlane> _airPlane;
    int _targetValue = 0;
    engine::Ref<HandMove> _handMove;
    engine::Ref<Quorvane::Games::Managers::LevelManager> _levelManager;
};
