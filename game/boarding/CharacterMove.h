// A boarding passenger: walks in to the pass check and holds out the pass; once a seat is
// chosen it judges the choice against its own pass, walks there (through the turn point for
// seats further back), sits and shows its emoji, then hands back to the attendant.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/flow/Sequence.h"
#include "engine/nav/NavAgent.h"

class HandMove;
class Player;
namespace Quorvane::Games::Managers {
class LevelManager;
}

class CharacterMove : public engine::Component {
    ENGINE_COMPONENT(CharacterMove)
public:
    engine::Ref<engine::Object> startTransform;
    engine::Ref<engine::Object> turnTransform;
    int ticketId = 0;
    bool isTrigger = false;
    engine::TemplateRef happyEmoji;
    engine::TemplateRef angryEmoji;
    // From reaching the seat to the camera's turn back (and the crew's walk, seated wrong).
    float seatedDelay = 1.0f;

    // Distances below which a walk counts as arrived (strictly below).
    static constexpr float kPassCheckReach = 0.15f;
    static constexpr float kTurnPointReach = 1.0f;
    static constexpr float kSeatReach = 1.2f;
    // The emoji floats this far above the seated passenger.
    static constexpr float kEmojiHeight = 1.5f;

    void describe(engine::FieldVisitor& f) override;

    void StartTargetPosition();
    void Move(engine::Vec3 targetPos, int ticket);
    void Ticket(int ticket) { ticketId = ticket; }
    void StopMove();

    // The attendant's row viewpoint for a passenger holding label index `label`.
    static int RowViewpointFor(int label) { return label <= 1 ? 0 : label <= 3 ? 1 : 2; }
    bool Verdict() const { return _state; }

protected:
    void onInit() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void TicketController(int ticket);
    void TicketArmChairPosition(int label);
    void CreateEmoji();
    engine::Sequence CameraChange();

    engine::Ref<engine::NavAgent> _navMeshAgent;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Player> _player;
    engine::Vec3 _targetPosition;
    engine::Vec3 _deltaPosition;
    engine::Vec3 _startPosition;
    bool _startMove = false;
    bool _turnMove = false;
    bool _isMoving = false;
    engine::Ref<HandMove> _handAnimation;
    engine::Ref<Quorvane::Games::Managers::LevelManager> _levelManager;
    bool _state = false;
};
