// The crew member's reactions and the sequences that end a level from its side.
#include "game/level/CabinCrewController.h"

#include "engine/core/Log.h"
#include "engine/flow/Tween.h"
#include "game/level/UIManager.h"
#include "game/shell/LevelTime.h"

using Quorvane::Games::Managers::UIManager;

// Plays the crew member's reactions and, on some paths, ends the level through UIManager. Move
// walks up to the attendant and leads to LevelFail; Level2Move leads to Success or, for a lost
// meal, to hiding the tray, while the fail panel of that level comes from ChildRigidbodyActive and
// Fail. The remaining reactions only play animations or show food. The ending sequences share one
// pattern: mark the task card, wait, then open the panel.
void CabinCrewController::describe(engine::FieldVisitor& f) {
    f("tray", tray, "the crew member's tray in the meal-ordering level, hidden after a failed level");
    f("foodObject", foodObject, "the food on the crew member's tray, shown one by one as food is placed");
    f("attendant", attendant, "the attendant the crew member turns to and walks up to; none where it never faces them");
    f("walkSeconds", walkSeconds, LevelTime::rule(), "seconds of the walk up to the attendant after a wrong seat");
    f("failCardDelay", failCardDelay, LevelTime::rule(), "seconds from reaching the attendant to the card's fail mark");
    f("failPanelDelay", failPanelDelay, LevelTime::rule(), "seconds from that fail mark to the fail panel");
    f("successPanelDelay", successPanelDelay, LevelTime::rule(), "meal won: seconds from the done mark to the panel");
    f("trayHideDelay", trayHideDelay, LevelTime::rule(), "meal lost: seconds until the tray is hidden");
    f("dropPanelDelay", dropPanelDelay, LevelTime::rule(),
      "meal lost: seconds from the dropped food to the fail panel");
    f("droppedFoodSpot", droppedFoodSpot, "meal lost: where in the galley the dropped food lands");
    f("dropSeconds", dropSeconds, LevelTime::rule(), "meal lost: seconds of the food's fall");
    f.needs<engine::Animator>();
}

bool CabinCrewController::call(std::string_view operation) {
    if (operation == "ChildRigidbodyActive") ChildRigidbodyActive();
    else if (operation == "HappyAnimation")
        HappyAnimation();
    else
        return false;
    return true;
}

void CabinCrewController::onInit() { _animator = object().getComponent<engine::Animator>(); }

// Without an attendant the crew member keeps its direction, and the level 3 reactions still play.
void CabinCrewController::FaceAttendant() {
    if (attendant) transform().lookAt(attendant->transform().position(), engine::Vec3::up());
}

void CabinCrewController::Move() {
    // This walk needs a goal, so a missing attendant is logged and neither the walk nor the fail
    // sequence starts.
    if (!attendant) {
        engine::Log::error(object().path() + ": CabinCrewController has no attendant to walk up to");
        return;
    }
    FaceAttendant();
    _animator->setTrigger("Walk");
    // The goal is worked out once, before the walk, so an attendant who moves afterwards is not
    // followed.
    engine::Vec3 target = WalkTarget(attendant->transform().position());
    engine::Ref<CabinCrewController> self = this;
    engine::tween::move(object(), target, walkSeconds).snapping(false).onComplete([self] {
        if (!self) return;
        self->_animator->setTrigger("Angry");
        engine::startSequence(*self, self->LevelFail());
    });
}

// Starts when the walk ends, so the panel shows walkSeconds + failCardDelay + failPanelDelay after
// Move. Without a UIManager the sequence stops before the card is marked.
engine::Sequence CabinCrewController::LevelFail() {
    co_await engine::waitSeconds(failCardDelay);
    UIManager* hud = UIManager::Instance(*this);
    if (!hud) co_return;
    hud->TaskController(-1);
    co_await engine::waitSeconds(failPanelDelay);
    hud->FailGame();
}

void CabinCrewController::HappyAnimation() { _animator->setTrigger("Happy"); }

void CabinCrewController::Level3Fail() {
    FaceAttendant();
    _animator->play("YoureFIRED");
}

void CabinCrewController::Level3Success() {
    FaceAttendant();
    _animator->play("Clapping");
}

// A win marks the card at once and opens the panel after successPanelDelay. A loss only plays the
// animation and hides the tray here; the fail mark and panel need the separate
// ChildRigidbodyActive call.
void CabinCrewController::Level2Move(bool levelState) {
    if (levelState) {
        _animator->setTrigger("Success");
        engine::startSequence(*this, Success());
    } else {
        _animator->setTrigger("Fail");
    }
    engine::startSequence(*this, FinalAnimation(levelState));
}

engine::Sequence CabinCrewController::Success() {
    UIManager* hud = UIManager::Instance(*this);
    if (!hud) co_return;
    hud->TaskController(1);
    co_await engine::waitSeconds(successPanelDelay);
    // The card is closed before the success panel opens; the fail paths leave it as it is.
    hud->TaskClosed();
    hud->SuccesGame();
}

engine::Sequence CabinCrewController::FinalAnimation(bool levelState) {
    if (levelState) co_return;
    co_await engine::waitSeconds(trayHideDelay);
    if (tray) tray->setActive(false);
}

// Valid values run from 0 to foodObject.size() - 1: with three pieces, 2 shows the last one, while
// 3 or -1 is logged and ignored. An empty slot within the range is skipped without a message.
void CabinCrewController::OpenFoodObject(int childValue) {
    if (childValue < 0 || static_cast<std::size_t>(childValue) >= foodObject.size()) {
        engine::Log::error(object().path() + ": CabinCrewController has no food piece " + std::to_string(childValue) +
                           " to show (foodObject holds " + std::to_string(foodObject.size()) + ")");
        return;
    }
    if (engine::Object* food = foodObject[static_cast<std::size_t>(childValue)].get()) food->setActive(true);
}

// Sends all the set pieces to the same spot, including those not yet shown by OpenFoodObject. Fail
// starts at once rather than after the fall, so dropPanelDelay must cover dropSeconds if the food
// is to land before the panel opens.
void CabinCrewController::ChildRigidbodyActive() {
    for (auto& food : foodObject)
        if (food) engine::tween::jump(*food, droppedFoodSpot, 1.0f, 1, dropSeconds).snapping(false);
    engine::startSequence(*this, Fail());
}

engine::Sequence CabinCrewController::Fail() {
    UIManager* hud = UIManager::Instance(*this);
    if (!hud) co_return;
    hud->TaskController(-1);
    co_await engine::waitSeconds(dropPanelDelay);
    hud->FailGame();
}

// Splits at 1 just as HandMove::AnimationController does, so the same verdict value suits both.
void CabinCrewController::CabinCrewAnimation(int state) { _animator->setTrigger(state >= 1 ? "True" : "False"); }
