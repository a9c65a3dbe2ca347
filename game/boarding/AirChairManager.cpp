// Recording the choice and the waiting passenger; sending the passenger once the attendant is back.
#include "game/boarding/AirChairManager.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/boarding/CharacterMove.h"
#include "game/boarding/Player.h"

// Joins a seat choice to the passenger at the pass check. The trigger records the passenger,
// TargetArmChairInformation stores the seat's point and label and calls the attendant back, and
// CharacterMoving hands both to that passenger's Move, so it has to come last.
void AirChairManager::describe(engine::FieldVisitor& f) {
    f("_player", _player, engine::required(), "the attendant, sent back to the pass check once a seat is chosen");
    f.findsTagged<CharacterMove>("Character");
    f.needs<engine::BoxCollider>();  // the trigger each passenger walks into
}

void AirChairManager::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Character")) return;
    // Each passenger who steps in replaces the one before, so the seat goes to the latest.
    characterMove = other.object().getComponent<CharacterMove>();
}

void AirChairManager::TargetArmChairInformation(engine::Vec3 target, int ticketId) {
    targetPosition = target;
    ticket = ticketId;
    _player->FirstCamera();
}

void AirChairManager::CharacterMoving() {
    if (!characterMove) {
        engine::Log::error("AirChairManager: no passenger has reached the seat choice");
        return;
    }
    characterMove->Move(targetPosition, ticket);
}
