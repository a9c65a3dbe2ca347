// The passenger's walk, verdict, seating and seat contact.
#include "game/boarding/CharacterMove.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "game/boarding/HandMove.h"
#include "game/boarding/Player.h"
#include "game/boarding/TargetArmChair.h"
#include "game/level/LevelManager.h"
#include "game/shell/LevelTime.h"

using Quorvane::Games::Managers::LevelManager;

// Takes one passenger from the queue to a seat. StartTargetPosition walks it to the pass check,
// where onUpdate turns the attendant to the viewpoint for its label. Move, called by
// AirChairManager with the chosen seat, gives the verdict and sends the passenger on, by way of a
// turn point for some seats. _startMove and _turnMove tell onUpdate which leg is under way, and
// _state carries the verdict to the emoji and to CameraChange.
void CharacterMove::describe(engine::FieldVisitor& f) {
    f("startTransform", startTransform, engine::required(),
      "the pass check, where the passenger stops to show the pass");
    f("turnTransform", turnTransform, engine::required(), "the turn point for seats whose label index is 2 or more");
    f("ticketId", ticketId, "the passenger's own pass: the index of its seat label in TicketManager._tickets");
    f("happyEmoji", happyEmoji, "the template shown over the passenger on a right seat");
    f("angryEmoji", angryEmoji, "the template shown over the passenger on a wrong seat");
    f("_animator", _animator, engine::required(), "the passenger's model, whose animator walks, claps and sits");
    f("_player", _player, engine::required(), "the attendant");
    f("_handAnimation", _handAnimation, engine::required(), "the attendant's hands, which show the verdict");
    f("_levelManager", _levelManager, engine::required(), "the level manager the verdict is reported to");
    f("seatedDelay", seatedDelay, LevelTime::rule(), "seconds from reaching a seat to the camera turning back");
    f.needs<engine::NavAgent>();
    f.needs<engine::BoxCollider>();  // what meets the seat choice's trigger and the seat's,
    f.needs<engine::Rigidbody>();    // which only a body sets off
    // The seat it reaches, found by its tag; its NavObstacle comes with TargetArmChair.
    f.findsTagged<TargetArmChair>("ArmChair");
    f.needsTaggedInScene("ArmChair");
}

void CharacterMove::onInit() {
    _navMeshAgent = object().getComponent<engine::NavAgent>();
    _navMeshAgent->stop();
    _isMoving = false;
    isTrigger = false;
}

void CharacterMove::StartTargetPosition() {
    _isMoving = true;
    _startMove = true;
    _animator->setTrigger("Walk");
    // Despite its name this is where the first walk ends, the pass check; onUpdate measures the
    // distance to it.
    _startPosition = startTransform->transform().position();
    _navMeshAgent->setDestination(_startPosition);
    _navMeshAgent->resume();
}

void CharacterMove::Move(engine::Vec3 targetPos, int ticket) {
    // Labels 0 and 1 go straight to the seat. Label 5, say, heads for the turn point first, and
    // the seat waits in _targetPosition until onUpdate sends the agent on.
    if (ticket < 2) {
        _animator->setTrigger("Walk");
        _targetPosition = targetPos;
        _navMeshAgent->setDestination(targetPos);
    } else {
        _targetPosition = targetPos;
        _animator->setTrigger("Walk");
        _turnMove = true;
        _navMeshAgent->setDestination(turnTransform->transform().position());
    }
    _navMeshAgent->resume();
    // The verdict falls when the seat is chosen, so the hands and the level manager have it while
    // the passenger is still walking.
    TicketController(ticket);
}

void CharacterMove::TicketController(int ticket) {
    // Own label 5 and chosen label 5 give 1 and "Clap"; chosen label 3 gives -1 and "Angry".
    bool match = ticket == ticketId;
    _handAnimation->AnimationController(match ? 1 : -1);
    _levelManager->Stage1Controller(match ? 1 : -1);
    _state = match;
    _animator->setTrigger(match ? "Clap" : "Angry");
}

void CharacterMove::onUpdate() {
    if (!_isMoving) return;
    engine::Vec3 position = transform().position();
    bool stopped = _navMeshAgent->isStopped;
    // A stopped agent is left alone. While _startMove holds, only the pass check is tested,
    // because no seat has been chosen yet to measure against.
    if (stopped || _startMove) {
        if (!stopped && _startMove) {
            _deltaPosition = position - _startPosition;
            if (_deltaPosition.length() < kPassCheckReach) {
                TicketArmChairPosition(ticketId);
                _animator->setTrigger("Disarmed");
                // Cleared on arrival, or the viewpoint call and the trigger would repeat on every
                // frame within reach.
                _startMove = false;
            }
        }
    } else if (_turnMove) {
        engine::Vec3 turn = turnTransform->transform().position();
        _deltaPosition = position - turn;
        if (_deltaPosition.length() < kTurnPointReach) {
            // From the next frame on the seat itself is tested; until this is cleared, passing
            // near the seat does not count as reaching it.
            _turnMove = false;
            _navMeshAgent->setDestination(_targetPosition);
        }
    } else {
        _deltaPosition = position - _targetPosition;
        if (_deltaPosition.length() < kSeatReach) {
            transform().setEulerAngles({0, 0, 0});
            // The emoji's height is measured from this position at 0. StopMove then sets the
            // passenger to 0.1, so calling it before CreateEmoji would raise the emoji too.
            transform().setPosition({_targetPosition.x, 0, _targetPosition.z});
            _animator->setTrigger("Sitting");
            CreateEmoji();
            StopMove();
        }
    }
}

void CharacterMove::TicketArmChairPosition(int label) { _player->TargetArmChair(RowViewpointFor(label)); }

void CharacterMove::CreateEmoji() {
    const engine::TemplateRef& emoji = _state ? happyEmoji : angryEmoji;
    engine::instantiate(emoji, transform().position() + engine::Vec3{0, kEmojiHeight, 0}, engine::Quat::identity());
}

void CharacterMove::StopMove() {
    transform().setEulerAngles({0, 0, 0});
    transform().setPosition({_targetPosition.x, 0.1f, _targetPosition.z});
    _navMeshAgent->stop();
    // With this false, onUpdate returns before it reads the agent, which is disabled next, and the
    // seating runs only once.
    _isMoving = false;
    _navMeshAgent->setEnabled(false);
}

void CharacterMove::onTriggerEnter(engine::Collider& other) {
    engine::Object& seat = other.object();
    // Only the first seat touched counts, so brushing another one on the way neither closes its
    // outline nor starts a second CameraChange.
    if (!seat.compareTag("ArmChair") || isTrigger) return;
    // Neither component is checked for null, so an object tagged "ArmChair" must have a
    // TargetArmChair, which brings the NavObstacle with it.
    seat.getComponent<TargetArmChair>()->ClosedOutline();
    seat.getComponent<engine::NavObstacle>()->setEnabled(true);
    isTrigger = true;
    engine::startSequence(*this, CameraChange());
}

// The wait runs from the contact with the seat, not from sitting down. A right seat only turns the
// camera; a wrong one also sets off CabinCrewMove, after the camera call.
engine::Sequence CharacterMove::CameraChange() {
    co_await engine::waitSeconds(seatedDelay);
    _player->ChangeCamera(1);
    if (!_state) _levelManager->CabinCrewMove();
}
