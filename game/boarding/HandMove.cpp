// Hand-over tweens and the verdict gestures.
#include "game/boarding/HandMove.h"

#include "engine/flow/Tween.h"
#include "engine/settings/Settings.h"
#include "game/boarding/BoardingKind.h"
#include "game/boarding/Player.h"
#include "game/level/UIManager.h"

// Plays the pass hand-over as a chain of timed steps. GetTicket reaches out and comes back,
// HoldUpPass then shows the held pass and starts the attendant's view change, and
// AnimationController later shows the verdict. ticket01 is switched on just for the way back,
// ticket from HoldUpPass on. Both entries of handsAnim must be set, as they are used unchecked.
void HandMove::describe(engine::FieldVisitor& f) {
    f("target", target, engine::required(), "the point the hands reach to take the pass");
    f("ticket", ticket, "the pass held up in view after the hands come back");
    f("ticket01", ticket01, "the pass in the hands while they come back");
    f("handsAnim", handsAnim, engine::atLeast(2), "the two hands' animators: hand 0, then hand 1");
    f("_player", _player, engine::required(), "the attendant the hands belong to");
}

// The two moves run one after the other, 0.5 s each, so HoldUpPass comes 1.0 s after the call. The
// callbacks test self because the hands may be gone by then.
void HandMove::GetTicket() {
    _firstPosition = transform().position();
    handsAnim[0]->applyRootMotion = true;
    engine::Ref<HandMove> self = this;
    engine::tween::move(object(), target->transform().position(), 0.5f).onComplete([self] {
        if (!self) return;
        if (self->ticket01) self->ticket01->setActive(true);
        engine::tween::move(self->object(), self->_firstPosition, 0.5f).onComplete([self] {
            if (self) self->HoldUpPass();
        });
    });
}

void HandMove::HoldUpPass() {
    if (ticket01) ticket01->setActive(false);
    if (ticket) ticket->setActive(true);
    _player->ChangeCamera(0);
    if (!engine::Settings::current().has(BoardingKind::kTutorial.done))
        if (auto* ui = Quorvane::Games::Managers::UIManager::Instance(*this)) ui->OpenFtue();
    handsAnim[0]->applyRootMotion = false;
    handsAnim[0]->setTrigger("Left");
    handsAnim[1]->setTrigger("Right");
}

// A value of 1 or more counts as a right seat, 0 or less as a wrong one; hand 1 goes to rest after
// 1.0 s or 1.5 s accordingly.
void HandMove::AnimationController(int value) {
    double delay;
    if (value >= 1) {
        handsAnim[0]->setTrigger("True");
        delay = 1.0;
    } else {
        handsAnim[0]->setTrigger("False");
        delay = 1.5;
    }
    engine::startSequence(*this, IdleAfter(delay));
}

engine::Sequence HandMove::IdleAfter(double delay) {
    co_await engine::waitSeconds(delay);
    handsAnim[1]->setTrigger("Idle");
}
