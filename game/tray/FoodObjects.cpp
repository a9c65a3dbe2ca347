// Pick-up, holding, release and delivery of a piece of tray food.
#include "game/tray/FoodObjects.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/view/Camera.h"
#include "game/level/UIManager.h"
#include "game/shell/HapticManager.h"
#include "game/shell/LevelTime.h"
#include "game/tray/CameraRotation.h"
#include "game/tray/CharacterFood.h"
#include "game/tray/RowWalk.h"
#include "game/tray/TrayKind.h"

using Quorvane::Games::FoodType;
using Quorvane::Games::HapticType;
using Quorvane::Games::Managers::HapticManager;
using Quorvane::Games::Managers::UIManager;

namespace {
// Where the grab hand sits on a held piece, by food type: fractions of a unit to the left of and
// behind the piece's centre as the camera sees it, so the piece shows in front of the hand, and
// the hand pose that fits it.
struct Grip {
    // Divisors rather than distances: 50 means 1/50 of a unit, so a larger number brings the hand
    // closer to the piece's centre.
    float left, forward;
    const char* state;
};
Grip gripFor(FoodType type) {
    if (type == FoodType::Meat) return {8, 6, "Hand"};
    if (type == FoodType::Beverage) return {50, 8, "HandGrab"};
    return {15, 8, "HandGrab"};
}
// World height a held piece is put back to on each update, whatever height the drag gave it.
constexpr float kHeldHeight = 1.1f;
}  // namespace

void FoodObjects::describe(engine::FieldVisitor& f) {
    f("foodType", foodType, "what the piece is");
    f("foodId", foodId,
      "the variant within the food type, matched against the passenger's foodTypeId; 0 also chooses where it lands");
    f("inputHand", inputHand, engine::carrying<engine::Animator>(), "the hand shown while the piece is held");
    f("idleHand", idleHand, engine::required(), "the hand shown while nothing is held");
    f("_player", _player, engine::required(), "the attendant's row walk; no piece is taken while it moves");
    f("_cameraRotation", _cameraRotation, engine::required(), "the camera rig, turned towards the row being served");
    f("turnDelay", turnDelay, LevelTime::rule(), "seconds from a delivery to the camera turning back");
    f("walkOnDelay", walkOnDelay, LevelTime::rule(), "seconds from the camera turning back to the walk going on");
    f.needs<engine::Selectable>();
    f.needs<engine::Drag>();
    f.needs<engine::Rigidbody>();
    f.needsInSubtree<engine::BoxCollider>();
}

// Records the resting position and the collider size before any pick-up changes them, because
// Release restores both. The selection callbacks added here are what drive PickUp and Release.
void FoodObjects::onInit() {
    _selectable = object().getComponent<engine::Selectable>();
    _dragTranslate = object().getComponent<engine::Drag>();
    _firstPosition = transform().localPosition();
    _onTrigger = false;
    _selectable->selected.add([this](const engine::Finger&) { PickUp(); });
    _selectable->deselected.add([this](const engine::Finger&) { Release(); });
    _collider = object().findInSubtree<engine::BoxCollider>();
    _handAnimator = inputHand->getComponent<engine::Animator>();
    _rigidbody = object().getComponent<engine::Rigidbody>();
    _dropFeedback = object().getComponent<DropFeedback>();
    _colliderFirstSize = _collider->size;
}

void FoodObjects::ComponentEnableTrue() {
    // A delivered piece stays locked when FoodObjectManager frees the whole set for the next row.
    if (_onTrigger) return;
    _selectable->setEnabled(true);
    _dragTranslate->setEnabled(true);
}

void FoodObjects::ComponentEnableFalse() {
    _selectable->setEnabled(false);
    _dragTranslate->setEnabled(false);
}

void FoodObjects::ShowHand(bool held) {
    idleHand->setActive(!held);
    inputHand->setActive(held);
}

void FoodObjects::PickUp() {
    HapticManager::Haptic(HapticType::LightImpact);
    _rigidbody->setKinematic(false);
    ShowHand(true);
    if (UIManager* ui = UIManager::Instance(*this)) ui->OpenFtueStep(TrayKind::kTutorial, 1);
    inputHand->setParent(&_collider->object());
    engine::Vec3 centre = _collider->bounds().center;
    Grip grip = gripFor(foodType);
    // For Meat the offsets are 1/8 = 0.125 to the left, 0.02 up and 1/6, about 0.167, along
    // negative z. The position is set after the hand is parented to the collider's object, so from
    // here the hand moves with the piece.
    inputHand->transform().setPosition(centre + engine::Vec3{-1.0f / grip.left, 1.0f / 50, -1.0f / grip.forward});
    _handAnimator->play(grip.state);
    // Scaled from the stored size, not the current one, so repeated pick-ups do not keep enlarging
    // the collider.
    _collider->size = _colliderFirstSize * 3.0f;
}

void FoodObjects::onUpdate() {
    // The height is held only while the attendant stands still and the piece is selected but not
    // yet delivered.
    if (!_player->isMoving && !_onTrigger && _selectable->isSelected()) {
        engine::Vec3 p = transform().position();
        engine::Vec3 held{p.x, kHeldHeight, p.z};
        transform().setPosition(held);
        TurnViewAtEdge(held);
    }
    // After a delivery _isSelect stays true for turnDelay seconds, so the view is still steered by
    // where the piece landed, even though the branch above no longer runs.
    if (_isSelect) TurnViewAtEdge(transform().position());
}

// Near the left or right quarter of the screen the view starts turning that way; in between
// a turn already started goes on.
void FoodObjects::TurnViewAtEdge(engine::Vec3 at) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        // The exchange sets the flag as it reads it, so each piece logs the missing camera once
        // instead of on every update.
        if (!std::exchange(_toldNoCamera, true))
            engine::Log::error(object().path() + ": FoodObjects finds no main camera to turn the view by");
        return;
    }
    // On a screen 1000 wide, x up to 250 turns at -70 degrees a second and x from 750 turns at 70.
    // Between them ChangeValue is not called, so the last speed stays in force.
    float s = camera->worldToScreenPoint(at).x;
    float width = static_cast<float>(engine::world().screen().width);
    if (s <= 0.25f * width) _cameraRotation->ChangeValue(-70, true);
    else if (s >= 0.75f * width)
        _cameraRotation->ChangeValue(70, true);
}

void FoodObjects::Release() {
    // A deselect that comes after delivery must do nothing, or the piece would jump from the
    // passenger back towards its tray position.
    if (_onTrigger) return;
    _rigidbody->setKinematic(true);
    ShowHand(false);
    transform().setLocalPosition(_firstPosition);
    _collider->size = _colliderFirstSize;
    // Ends the turning input, so the rig starts easing back to its first rotation.
    _cameraRotation->ChangeValue(0, false);
    if (_dropFeedback) _dropFeedback->Refused();
}

void FoodObjects::onTriggerEnter(engine::Collider& other) {
    if (_onTrigger || other.object().tag() != "Target") return;
    // The Target tag sits on the drop zone, while the passenger component is looked for on that
    // zone's parent.
    engine::Object* row = other.object().parent();
    CharacterFood* passenger = row ? row->getComponent<CharacterFood>() : nullptr;
    if (!passenger) {
        engine::Log::error("FoodObjects: \"" + other.object().path() +
                           "\" is tagged Target, but no passenger holds it");
        return;
    }
    if (!passenger->IsOrderShown()) return;  // a row the attendant has not reached yet
    HapticManager::Haptic(HapticType::MediumImpact);
    if (UIManager* ui = UIManager::Instance(*this)) ui->CloseFtue(TrayKind::kTutorial);
    // Set before the selectable is disabled and the piece changes parent, so a deselect raised by
    // those steps returns early in Release. It is not cleared again, which makes a delivery final
    // for this piece.
    _onTrigger = true;
    if (_dropFeedback) _dropFeedback->Delivered();
    _rigidbody->setKinematic(true);
    _selectable->setEnabled(false);
    ShowHand(false);
    object().setParent(&other.object());
    engine::startSequence(*this, CameraRotation());
    // Placed in world space after the change of parent, so the piece lands relative to the
    // target's centre wherever the passenger sits.
    transform().setPosition(DeliveredPosition(other.bounds().center));
    passenger->FoodOrderController(foodType, foodId);
    // With its drop zone off, this passenger's target takes no second piece.
    other.setEnabled(false);
}

// The spot on the passenger's tray table: fractions of a unit back, down and to the left of
// the target's centre, by the kind of piece.
engine::Vec3 FoodObjects::DeliveredPosition(engine::Vec3 c) const {
    // These are divisors too. A Fruit with foodId 0 keeps left 5 and gets down 10, landing 0.2
    // left, 0.1 down and about 0.57 back; with another foodId it lands 0.01 left and about 0.13
    // down. A Beverage with a nonzero foodId returns early with no sideways shift.
    float back = 1.75f, down, left = 5;
    if (foodType == FoodType::Meat) down = 3.8f;
    else if (foodType == FoodType::Beverage && foodId != 0)
        return c + engine::Vec3{0, -1.0f / 6.2f, -1.0f / 2};
    else if (foodType == FoodType::Beverage)
        down = 11;
    else if (foodId != 0) {
        down = 7.5f;
        left = 100;
    } else
        down = 10;
    return c + engine::Vec3{-1.0f / left, -1.0f / down, -1.0f / back};
}

// Runs after each accepted delivery, whether or not the food matched. It keeps edge turning alive
// for turnDelay, lets the camera ease back, and after walkOnDelay more seconds calls TargetMove on
// the attendant's walk.
engine::Sequence FoodObjects::CameraRotation() {
    _isSelect = true;
    co_await engine::waitSeconds(turnDelay);
    _isSelect = false;
    _cameraRotation->ChangeValue(0, false);
    co_await engine::waitSeconds(walkOnDelay);
    _player->TargetMove();
}
