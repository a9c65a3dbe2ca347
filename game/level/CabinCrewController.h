// The cabin crew member: reacts to results with animations, walks up to the attendant when a
// boarding passenger was seated wrong, and in the meal level carries the result to its panel.
// Its timings are the crew template's; the defaults are the shipped ones.
#pragma once

#include <vector>
#include "engine/core/World.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/flow/Sequence.h"

class CabinCrewController : public engine::Component {
    ENGINE_COMPONENT(CabinCrewController)
public:
    engine::Ref<engine::Object> tray;
    std::vector<engine::Ref<engine::Object>> foodObject;
    // The attendant the crew member turns to and walks up to; none in the levels it never faces.
    engine::Ref<engine::Object> attendant;
    // Boarding, a passenger seated wrong: the walk up to the attendant, then the task card's
    // fail mark and the fail panel.
    float walkSeconds = 3.0f;
    float failCardDelay = 0.5f;
    float failPanelDelay = 0.5f;
    // The meal level: from the done mark to the success panel; a lost tray hidden; the food
    // dropped, from the fail mark to the fail panel.
    float successPanelDelay = 6.0f;
    float trayHideDelay = 1.7f;
    float dropPanelDelay = 1.0f;
    // Where the tray's food lands when the crew member drops it in the galley, and how long it
    // falls.
    engine::Vec3 droppedFoodSpot{0.083f, 0.56f, -16.15f};
    float dropSeconds = 1.0f;

    void describe(engine::FieldVisitor& f) override;
    bool call(std::string_view operation) override;

    void Move();
    void HappyAnimation();
    void Level3Fail();
    void Level3Success();
    void Level2Move(bool levelState);
    void OpenFoodObject(int childValue);
    void ChildRigidbodyActive();
    void CabinCrewAnimation(int state);

    // Where the crew member stops when walking up to an attendant standing at `attendant`.
    static engine::Vec3 WalkTarget(engine::Vec3 attendant) { return {attendant.x, 0, attendant.z - 3.2f}; }

protected:
    void onInit() override;

private:
    void FaceAttendant();
    engine::Sequence LevelFail();
    engine::Sequence Success();
    engine::Sequence Fail();
    engine::Sequence FinalAnimation(bool levelState);

    engine::Ref<engine::Animator> _animator;
};
