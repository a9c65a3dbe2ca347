// The door sequence: open, a short beat, then the first passenger.
#include "game/boarding/AirPlane.h"

#include "game/boarding/CharacterManager.h"

void AirPlane::OpenDoor() { engine::startSequence(*this, DoorSequence()); }

engine::Sequence AirPlane::DoorSequence() {
    doorAnimator->setTrigger("DoorOpen");
    co_await engine::waitSeconds(0.15);
    if (CharacterManager* queue = CharacterManager::Instance(*this)) queue->CreateCharacter();
}
