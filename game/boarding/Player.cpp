// The attendant's boarding steps.
#include "game/boarding/Player.h"

#include "engine/flow/Tween.h"
#include "game/boarding/AirChairManager.h"
#include "game/boarding/AirPlane.h"
#include "game/boarding/CharacterManager.h"
#include "game/boarding/HandMove.h"
#include "game/boarding/InputManager.h"
#include "game/level/LevelManager.h"

using Quorvane::Games::Managers::LevelManager;

void Player::describe(engine::FieldVisitor& f) {
    f("targetTransform", targetTransform);
    f("ticket", ticket);
}

bool Player::call(std::string_view operation) {
    if (operation == "StartCamera") StartCamera();
    else return false;
    return true;
}

void Player::onEnable() {
    BasePlayer::onEnable();
    engine::World& world = engine::world();
    _airPlane = world.findFirst<AirPlane>();
    firstPosition = transform().position();
    _handMove = world.findFirst<HandMove>();
    _levelManager = world.findFirst<LevelManager>();
}

void Player::SetQueueCamera(bool on) {
    if (engine::Object* queueCamera = object().child(0)) queueCamera->setActive(on);
}

void Player::StartCamera() {
    InputManager::Instance()->isActive = false;
    engine::startSequence(*this, OpeningSequence());
}

engine::Sequence Player::OpeningSequence() {
    SetQueueCamera(true);
    co_await engine::waitSeconds(1.2);
    _airPlane->OpenDoor();
}

void Player::ChangeCamera(int value) {
    if (value == 0) {
        SetQueueCamera(false);
        engine::Object& viewpoint = *targetTransform[static_cast<std::size_t>(_targetValue)];
        engine::tween::move(object(), viewpoint.transform().position(), 1.0f).onComplete([] {
            InputManager::Instance()->isActive = true;
        });
        return;
    }
    if (!_levelManager->isLevelState) return;
    SetQueueCamera(true);
    engine::startSequence(*this, NextPassenger());
}

engine::Sequence Player::NextPassenger() {
    co_await engine::waitSeconds(0.25);
    CharacterManager::Instance()->CreateCharacter();
}

void Player::FirstCamera() {
    engine::startSequence(*this, HidePass());
    _handMove->TicketDestroy();
    engine::tween::move(object(), firstPosition, 1.0f).onComplete([] {
        InputManager::Instance()->isActive = false;
        AirChairManager::Instance()->CharacterMoving();
    });
}

engine::Sequence Player::HidePass() {
    co_await engine::waitSeconds(0.25);
    if (ticket) ticket->setActive(false);
}
