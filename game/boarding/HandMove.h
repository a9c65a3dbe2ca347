// The attendant's hands: reach for the pass, bring it back into view and hold it up, show the
// verdict when the passenger walks off, and let go of the pass once a seat was chosen.
#pragma once

#include <vector>
#include "engine/core/World.h"

#include "engine/anim/Animator.h"
#include "engine/flow/Sequence.h"

class Player;

class HandMove : public engine::Component {
    ENGINE_COMPONENT(HandMove)
public:
    engine::Ref<engine::Object> target;
    engine::Ref<engine::Object> ticket;
    engine::Ref<engine::Object> ticket01;
    std::vector<engine::Ref<engine::Animator>> handsAnim;
    // The reach for a pass, each way; how long the right hand shows a right or a wrong seat
    // before it rests.
    float reachSeconds = 0.5f;
    float rightIdleDelay = 1.0f;
    float wrongIdleDelay = 1.5f;

    void describe(engine::FieldVisitor& f) override;
    void GetTicket();
    void AnimationController(int value);
    void TicketDestroy() { handsAnim[1]->setTrigger("Destroy"); }

private:
    void HoldUpPass();
    engine::Sequence IdleAfter(double delay);

    engine::Ref<Player> _player;
    engine::Vec3 _firstPosition;
};
