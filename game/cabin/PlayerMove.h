// The attendant's walk down the aisle in an overhead-bins level: eleven seconds in a straight
// line while seven bins pop open on a fixed rhythm, then the finish camera and, two seconds
// later, the bins are judged. In the meal level the same component makes the short hop to
// `targetPosition` and back when a food item is grabbed and let go.
#pragma once

#include "engine/core/World.h"
#include "engine/flow/Sequence.h"

class PlayerMove : public engine::Component {
    ENGINE_COMPONENT(PlayerMove)
public:
    // The rhythm of the walk, the same in every bins level.
    static constexpr float kWalkSeconds = 11.0f;
    static constexpr int kStages = 7;
    static constexpr double kBeforeOpen = 0.5;
    static constexpr double kAfterOpen = 0.7;
    static constexpr double kJudgeDelay = 2.0;
    // The meal level's hop to the grab point and back.
    static constexpr float kHopSeconds = 0.2f;

    engine::Vec3 targetPosition;
    bool isMove = false;
    engine::Ref<engine::Object> finishCameraObject;

    void describe(engine::FieldVisitor& f) override;
    bool call(std::string_view operation) override;

    void MovePlayer();
    void Move();
    void FirstPositionMove();

    // The stage of the next bin to open.
    int TargetValue() const { return _targetValue; }

protected:
    void onStart() override { _firstPosition = transform().position(); }

private:
    engine::Sequence OpenBins();
    engine::Sequence JudgeBins();

    engine::Vec3 _firstPosition;
    int _targetValue = 0;
};
