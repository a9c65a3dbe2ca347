// Opening, tap-closing and spilling of one bin door, with its closing hand and its bags.
#include "game/bins/LuggageDoor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/level/UIManager.h"
#include "game/shell/HapticManager.h"

using Quorvane::Games::HapticType;
using Quorvane::Games::ObjectState;
using Quorvane::Games::Managers::HapticManager;
using Quorvane::Games::Managers::UIManager;

namespace {
void show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->setActive(on);
}
engine::Animator* animatorOf(const engine::Ref<engine::Object>& o) {
    return o ? o->getComponent<engine::Animator>() : nullptr;
}
}  // namespace

void LuggageDoor::describe(engine::FieldVisitor& f) {
    f("stageId", stageId, "in a tray-service level, the row at which the attendant checks this bin");
    f("suitCase", suitCase, "the bin's bags; every sibling tagged \"Bag\" joins them at the start");
    f("_objectState", _objectState, "the side of the aisle: it picks the closing hand and where the bags fly");
    f("handR", handR, "the right hand at rest");
    f("inputHandR", inputHandR, "the right hand that closes a bin");
    f("handL", handL, "the left hand at rest");
    f("inputHandL", inputHandL, "the left hand that closes a bin");
    f.needs<engine::Animator>();
    f.needs<engine::Selectable>();
}

void LuggageDoor::onInit() {
    engine::Object& self = object();
    // Only a door a hand can close has bags of its own to collect.
    if (handL && handR) {
        inputHandAnimatorRight = animatorOf(inputHandR);
        inputHandAnimatorLeft = animatorOf(inputHandL);
        if (engine::Object* bin = self.parent()) {
            for (std::size_t i = 0; i < bin->childCount(); ++i) {
                engine::Object& sibling = *bin->child(i);
                if (!sibling.compareTag("Bag")) continue;
                if (auto* body = sibling.getComponent<engine::Rigidbody>()) suitCase.emplace_back(body);
                else
                    engine::Log::warning("bag " + sibling.path() + " has no Rigidbody and cannot spill");
            }
        }
    }
    _animator = self.getComponent<engine::Animator>();
    _selectable = self.getComponent<engine::Selectable>();
    if (_selectable) {
        engine::Ref<LuggageDoor> me = this;
        _selectable->selected.add([me](const engine::Finger&) {
            if (me) me->SelectObject();
        });
    }
    engine::Object* handTarget = self.child(0);
    _handTargetPosition = handTarget ? handTarget->transform().position() : self.transform().position();
}

void LuggageDoor::TriggerBags(const char* trigger) {
    for (const auto& bag : suitCase)
        if (bag)
            if (auto* animator = bag->object().getComponent<engine::Animator>()) animator->setTrigger(trigger);
}

void LuggageDoor::DoorOpen() {
    object().setLayer(kOpenLayer);
    isDoorState = true;
    if (_selectable) _selectable->setEnabled(true);
    TriggerBags("Open");
    if (_animator) _animator->setTrigger("DoorOpen");
}

void LuggageDoor::SelectObject() {
    HapticManager::Haptic(HapticType::MediumImpact);
    TriggerBags("Closed");
    // Only the bins level's own lesson ends with a shut bin: the tray level's open bin leaves the
    // tray tutorial up and the bins tutorial still to come. The scene's kind knows which it is.
    if (UIManager* ui = UIManager::Instance(); ui && ui->levelKind) ui->levelKind->BinClosedByTap(*ui);
    object().setLayer(kClosedLayer);
    isDoorState = false;
    if (_selectable) _selectable->setEnabled(false);
    BringClosingHand();
    if (_animator) _animator->setTrigger("DoorClose");
    engine::startSequence(*this, ResetHands());
}

// The attendant reaches across: a door on its right is shut by the left hand and the other way
// round, the hand turned to face the bin.
void LuggageDoor::BringClosingHand() {
    bool right = _objectState == ObjectState::Right;
    const engine::Ref<engine::Object>& restHand = right ? handL : handR;
    const engine::Ref<engine::Object>& closingHand = right ? inputHandL : inputHandR;
    engine::Animator* animator = (right ? inputHandAnimatorLeft : inputHandAnimatorRight).get();
    if (!restHand || !closingHand) return;
    closingHand->transform().setEulerAngles({0, right ? -90.0f : 90.0f, 0});
    show(restHand, false);
    show(closingHand, true);
    closingHand->transform().setPosition(_handTargetPosition);
    if (animator) animator->play("HandCloseHandle");
}

// Puts both hands back at rest, whichever one closed the door, so a second door closed within
// the second loses its hand early rather than leaving a hand up for good.
engine::Sequence LuggageDoor::ResetHands() {
    co_await engine::waitSeconds(kHandResetSeconds);
    show(handL, true);
    show(inputHandL, false);
    show(handR, true);
    show(inputHandR, false);
}

void LuggageDoor::ChildRigidbody() {
    float push = _objectState == ObjectState::Right ? kSpillImpulse : -kSpillImpulse;
    for (const auto& bag : suitCase) {
        if (!bag) continue;
        if (auto* animator = bag->object().getComponent<engine::Animator>()) animator->setEnabled(false);
        bag->setKinematic(false);
        bag->addImpulse({push, 0, 0});
    }
    if (engine::Trace::active())
        engine::Trace::emit("bin_spill", {{"path", object().path()}, {"bags", static_cast<int>(suitCase.size())}});
}
