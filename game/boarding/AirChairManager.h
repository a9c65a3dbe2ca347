// The one record that joins a seat choice to the waiting passenger: the chosen seat point and
// label, and the passenger who last stepped into the pass-check volume.
#pragma once

#include "engine/core/Math.h"
#include "game/shell/Singleton.h"

class CharacterMove;
class Player;

class AirChairManager : public Singleton<AirChairManager> {
    ENGINE_COMPONENT(AirChairManager)
public:
    engine::Ref<CharacterMove> characterMove;
    engine::Vec3 targetPosition;
    int ticket = 0;

    void describe(engine::FieldVisitor& f) override;
    void TargetArmChairInformation(engine::Vec3 target, int ticketId);
    void CharacterMoving();

protected:
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<Player> _player;
};
