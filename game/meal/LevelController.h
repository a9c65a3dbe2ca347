// The meal level's tally: counts right and wrong placements and, on the last one, stops all
// input, brings in the crew member and its camera, shuts the cupboards, fires confetti after
// a flawless level and hands the result to the crew member.
#pragma once

#include "engine/core/World.h"

class CabinCrewController;
class OrderFood;

class LevelController : public engine::Component {
    ENGINE_COMPONENT(LevelController)
public:
    int characterTotalCount = 3;
    int trueCharacter = 0;
    int falseCharacter = 0;
    engine::Ref<CabinCrewController> cabinCrewController;
    engine::Ref<engine::Object> _cabinCrewCamera;
    engine::Ref<engine::Object> hand;
    engine::Ref<engine::Object> touchInput;
    engine::Ref<engine::Object> confetti;

    void describe(engine::FieldVisitor& f) override;

    void Stage2Controller(int value);

private:
    void EndLevel();

    engine::Ref<OrderFood> _orderFood;
};
