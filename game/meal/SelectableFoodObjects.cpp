// Grabbing, releasing and placing one food item, and its judgement against the open order.
#include "game/meal/SelectableFoodObjects.h"

#include "game/cabin/PlayerMove.h"
#include "game/level/UIManager.h"
#include "game/meal/FoodTarget.h"
#include "game/meal/LevelController.h"
#include "game/meal/MealKind.h"
#include "game/meal/OrderFood.h"
#include "game/shell/HapticManager.h"

using Quorvane::Games::FoodType;
using Quorvane::Games::HapticType;
using Quorvane::Games::Managers::HapticManager;
using Quorvane::Games::Managers::UIManager;

// Carries one food item from grab to either return or placement. Selecting it shows the holding
// hand and lifts the body; deselecting it sends it back to its first position. Touching a "Target"
// while an order waits fixes it on a tray slot, reports right or wrong to the level's tally and
// starts the sequence that closes this order and opens the next. _onTrigger marks a placed item
// and is never cleared during play, so later releases, touches and enabling leave it where it is.
void SelectableFoodObjects::describe(engine::FieldVisitor& f) {
    f("foodType", foodType, "what the item is");
    f("foodId", foodId, "the variant within its type");
    f("inputHand", inputHand, "the hand shown holding the item");
    f("idleHand", idleHand, "the hand shown while no item is held");
    f("handTarget", handTarget, "its local position is where inputHand sits on the item");
    f("_orderFood", _orderFood, engine::required(), "the order board that judges the placed item");
    f("_foodTarget", _foodTarget, engine::required(), "the serving tray the item lands on");
    f("_playerMove", _playerMove, engine::required(), "the attendant, who moves when the item is grabbed");
    f("_levelController", _levelController, engine::required(), "the level's tally");
    f.needs<engine::Selectable>();
    f.needs<engine::Drag>();
    f.needs<engine::Rigidbody>();
    f.needsTaggedInScene("Target");
}

void SelectableFoodObjects::onInit() {
    engine::Object& self = object();
    _selectable = self.getComponent<engine::Selectable>();
    _dragTranslate = self.getComponent<engine::Drag>();
    // Local position, taken before any drag; DeselectObject returns the item here.
    _firstPosition = transform().localPosition();
    _onTrigger = false;
    engine::Ref<SelectableFoodObjects> me = this;
    _selectable->selected.add([me](const engine::Finger&) {
        if (me) me->SelectObject();
    });
    _selectable->deselected.add([me](const engine::Finger&) {
        if (me) me->DeselectObject();
    });
    _collider = self.findInSubtree<engine::Collider>();
    if (inputHand) _handAnimator = inputHand->getComponent<engine::Animator>();
    _rigidbody = self.getComponent<engine::Rigidbody>();
    _dropFeedback = self.getComponent<DropFeedback>();
}

void SelectableFoodObjects::SetEnabled(bool on) {
    _selectable->setEnabled(on);
    _dragTranslate->setEnabled(on);
}

void SelectableFoodObjects::ComponentEnableTrue() {
    // The order board calls this on its items at every new order. Without the test, a dish already
    // on the tray could be picked up again.
    if (!_onTrigger) SetEnabled(true);
}

void SelectableFoodObjects::ComponentEnableFalse() { SetEnabled(false); }

// Type and variant must both match. The board answers for the order at controlValue, so this has
// to run before SelectedObjectClosed() moves that index on.
bool SelectableFoodObjects::OrderController() const {
    return foodType == _orderFood->OrderType() && foodId == _orderFood->OrderId();
}

void SelectableFoodObjects::ShowHolding(bool holding) {
    if (idleHand) idleHand->setActive(!holding);
    if (inputHand) inputHand->setActive(holding);
}

void SelectableFoodObjects::SelectObject() {
    HapticManager::Haptic(HapticType::LightImpact);
    _playerMove->Move();
    _rigidbody->setVelocity({});
    // DeselectObject switches dragging off, so it has to come back on here for an item that was
    // let go once and is grabbed again.
    _dragTranslate->setEnabled(true);
    _rigidbody->setKinematic(false);
    ShowHolding(true);
    // Lifts the first child alone, by 0.25 in y from where it is. Release and placement both undo
    // this by setting the child's local position to zero.
    if (engine::Object* body = object().child(0)) {
        engine::Vec3 local = body->transform().localPosition();
        body->transform().setLocalPosition({local.x, local.y + kGrabLift, local.z});
    }
    if (inputHand && _collider) {
        // Parented to the collider's object, the hand travels with the dragged item.
        inputHand->setParent(&_collider->object(), true);
        if (handTarget) inputHand->transform().setLocalPosition(handTarget->transform().localPosition());
    }
    if (_handAnimator) _handAnimator->play(foodType == FoodType::Meat ? "Hand" : "HandGrab");
}

void SelectableFoodObjects::DeselectObject() {
    // The finger is often still down when the item lands; its later release must not pull a placed
    // item off the tray.
    if (_onTrigger) return;
    _playerMove->FirstPositionMove();
    _dragTranslate->setEnabled(false);
    _rigidbody->setVelocity({});
    _rigidbody->setKinematic(true);
    ShowHolding(false);
    transform().setLocalPosition(_firstPosition);
    // Put back to zero before Refused(), which takes the body's current x as the rest position of
    // its shake.
    if (engine::Object* body = object().child(0)) body->transform().setLocalPosition({});
    if (_dropFeedback) _dropFeedback->Refused();
}

void SelectableFoodObjects::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Target") || _onTrigger) return;
    // With no order on show the tray takes nothing: let go, the dish goes back to its place.
    if (!_orderFood->AwaitsDish()) return;
    // Needed at once: count stays ahead of controlValue until the order closes, 0.05 s later by
    // default, and in that time this flag alone keeps a second dish off the tray.
    _orderFood->TakeOrder();
    HapticManager::Haptic(HapticType::MediumImpact);
    if (UIManager* ui = UIManager::Instance(*this)) ui->CloseFtue(MealKind::kTutorial);
    // Set before the item is switched off and moved, so a release that arrives from here on
    // returns early in DeselectObject.
    _onTrigger = true;
    if (_dropFeedback) _dropFeedback->Delivered();
    object().setLayer(0);
    _selectable->setEnabled(false);
    if (engine::Object* body = object().child(0)) body->transform().setLocalPosition({});
    object().setParent(&other.object(), true);
    // Asking for the position also uses up a slot for some items, such as Meat, which gets 0 and
    // then 1, so call it once per placement. The result is a world position, hence set after the
    // change of parent.
    transform().setPosition(_foodTarget->FoodTargetPosition(foodType, foodId));
    ShowHolding(false);
    // The sequence waits closeDelay before it closes the order, so OrderController() below still
    // compares with the order this dish was placed for.
    engine::startSequence(*this, NextOrder());
    _playerMove->FirstPositionMove();
    _levelController->Stage2Controller(OrderController() ? 1 : -1);
}

// With the default delays the balloon hides after 0.05 s and the next order opens 0.45 s after
// that. Following the third dish, the final Order() call opens nothing and sets the counter to "3
// / 3".
engine::Sequence SelectableFoodObjects::NextOrder() {
    co_await engine::waitSeconds(_orderFood->closeDelay);
    _orderFood->SelectedObjectClosed();
    co_await engine::waitSeconds(_orderFood->nextOrderDelay);
    _orderFood->Order();
}
