// The attendant's boarding steps.
#include "game/boarding/Player.h"

#include "engine/flow/Tween.h"
#include "engine/view/Camera.h"
#include "game/boarding/AirChairManager.h"
#include "game/boarding/AirPlane.h"
#include "game/boarding/CharacterManager.h"
#include "game/boarding/HandMove.h"
#include "game/boarding/InputManager.h"
#include "game/level/LevelManager.h"
#include "game/shell/LevelTime.h"

using Quorvane::Games::Managers::LevelManager;

// Drives the boarding round by chaining waits, camera moves and calls to other components.
// StartCamera shows the queue and opens the door; ChangeCamera(0), called by the hands once the
// pass is held up, moves to a row and opens the tap gate. FirstCamera moves back, closes the gate
// and sets the passenger walking, and ChangeCamera with another value calls the next one.
// TargetArmChair must set the row before ChangeCamera(0) uses it.
void Player::describe(engine::FieldVisitor& f) {
    f("targetTransform", targetTransform,
      "boarding: the row viewpoints, by the chosen seat's row; tray service: the row stops in walking order");
    f("ticket", ticket, "boarding: the pass held up in view, hidden once a seat is chosen");
    f("queueCamera", queueCamera, engine::carrying<engine::Camera>(),
      "boarding: the camera on the queue at the door, on while a passenger comes forward");
    f("_airPlane", _airPlane, engine::required(), "the cabin door");
    f("_handMove", _handMove, engine::required(), "the attendant's hands");
    f("_levelManager", _levelManager, engine::required(), "the level manager");
    f("doorDelay", doorDelay, LevelTime::rule(), "seconds from the queue camera to the cabin door opening");
    f("rowSeconds", rowSeconds, LevelTime::rule(), "seconds of the move to the seat's row viewpoint");
    f("backSeconds", backSeconds, LevelTime::rule(), "seconds of the move back to the pass check");
    f("nextPassengerDelay", nextPassengerDelay, LevelTime::rule(), "seconds from a seated passenger to the next one");
    f("passHideDelay", passHideDelay, LevelTime::rule(), "seconds the pass stays in hand after a seat is chosen");
    f.needsInScene<InputManager>();
    f.needsInScene<CharacterManager>();
    f.needsInScene<AirChairManager>();
}

bool Player::call(std::string_view operation) {
    if (operation == "StartCamera") StartCamera();
    else
        return false;
    return true;
}

// The base call must stay, since it subscribes the level events. The position held at this moment
// becomes the one FirstCamera returns to, so the attendant has to be enabled at the pass check.
void Player::onEnable() {
    BasePlayer::onEnable();
    firstPosition = transform().position();
}

void Player::SetQueueCamera(bool on) {
    if (queueCamera) queueCamera->setActive(on);
}

void Player::StartCamera() {
    if (InputManager* input = InputManager::Instance(*this)) input->isActive = false;
    engine::startSequence(*this, OpeningSequence());
}

engine::Sequence Player::OpeningSequence() {
    SetQueueCamera(true);
    co_await engine::waitSeconds(doorDelay);
    _airPlane->OpenDoor();
}

void Player::ChangeCamera(int value) {
    if (value == 0) {
        SetQueueCamera(false);
        // _targetValue is used unchecked, so targetTransform needs an entry for each row that can
        // be set; RowViewpointFor, for one, yields 0 to 2.
        engine::Object& viewpoint = *targetTransform[static_cast<std::size_t>(_targetValue)];
        // The gate opens on arrival, not at the start, so no seat can be chosen while the view is
        // still moving.
        engine::tween::move(object(), viewpoint.transform().position(), rowSeconds).onComplete([this] {
            if (InputManager* input = InputManager::Instance(*this)) input->isActive = true;
        });
        return;
    }
    // Once the level is no longer running, neither the queue camera nor the next passenger is
    // started.
    if (!_levelManager->isLevelState) return;
    // After the last passenger the view stays on the filled cabin, where the result shows.
    if (!_levelManager->AllJudged()) SetQueueCamera(true);
    engine::startSequence(*this, NextPassenger());
}

engine::Sequence Player::NextPassenger() {
    co_await engine::waitSeconds(nextPassengerDelay);
    if (CharacterManager* queue = CharacterManager::Instance(*this)) queue->CreateCharacter();
}

// Two things run side by side: with the default timings the pass disappears after 0.25 s, while
// the move back ends after 1.0 s. The gate stays open during that move, and InputManager's
// one-choice rule blocks a second seat. Closing it on arrival also lets the next opening count as
// a new one.
void Player::FirstCamera() {
    engine::startSequence(*this, HidePass());
    _handMove->TicketDestroy();
    engine::tween::move(object(), firstPosition, backSeconds).onComplete([this] {
        // The tween dies with this object, so the attendant is still here when it completes.
        if (InputManager* input = InputManager::Instance(*this)) input->isActive = false;
        if (AirChairManager* seats = AirChairManager::Instance(*this)) seats->CharacterMoving();
    });
}

engine::Sequence Player::HidePass() {
    co_await engine::waitSeconds(passHideDelay);
    if (ticket) ticket->setActive(false);
}
