// The door sequence: open, a short beat, then the first passenger.
#include "game/boarding/AirPlane.h"

#include "game/boarding/CharacterManager.h"
#include "game/shell/LevelTime.h"

// Opens the cabin door and, after firstPassengerDelay seconds, asks CharacterManager for the first
// passenger. OpenDoor only starts the sequence and does not wait for it; the later passengers are
// not sent from here.
void AirPlane::describe(engine::FieldVisitor& f) {
    f("doorAnimator", doorAnimator, engine::required(),
      "the cabin door's animator, with the triggers \"DoorOpen\" and \"DoorClose\"");
    f("firstPassengerDelay", firstPassengerDelay, LevelTime::rule(),
      "seconds from the door opening to the first passenger");
}

void AirPlane::OpenDoor() { engine::startSequence(*this, DoorSequence()); }

engine::Sequence AirPlane::DoorSequence() {
    doorAnimator->setTrigger("DoorOpen");
    co_await engine::waitSeconds(firstPassengerDelay);
    if (CharacterManager* queue = CharacterManager::Instance(*this)) queue->CreateCharacter();
}
