// The attendant's walk down the aisle in an overhead-bins level: `walkSeconds` in a straight
// line while `stages` bins pop open on a fixed rhythm, then the finish camera and, `judgeDelay`
// later, the bins are judged. In the meal level the same component makes the short hop to
// `targetPosition` and back when a food item is grabbed and let go. The timings are the scene's
// (the aisle attendant template holds the bins walk's); the defaults are the shipped ones.
#pragma once

#include "engine/core/World.h"
#include "engine/flow/Sequence.h"

class PlayerMove : public engine::Component {
    ENGINE_COMPONENT(PlayerMove)
public:
    // The rhythm of the walk: stage n opens at beforeOpen + n * (beforeOpen + afterOpen).
    float walkSeconds = 11.0f;
    int stages = 7;
    float beforeOpen = 0.5f;
    float afterOpen = 0.7f;
    float judgeDelay = 2.0f;
    // The meal level's hop to the grab point and back.
    float hopSeconds = 0.2f;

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
