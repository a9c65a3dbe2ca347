// A passenger's boarding pass: starts the hand-over when the passenger stands at the pass
// check (scene data calls HandMove from the passenger's animation), then hides the pass.
#pragma once

#include "engine/core/World.h"
#include "engine/flow/Sequence.h"

class HandMove;

class Ticket : public engine::Component {
    ENGINE_COMPONENT(Ticket)
public:
    engine::Ref<engine::Object> ticket;
    // How long the passenger still holds the pass once the attendant's hand takes it.
    float hideDelay = 0.4f;

    void describe(engine::FieldVisitor& f) override;
    bool call(std::string_view operation) override;
    void HandMove();

private:
    engine::Sequence HidePass();
    engine::Ref<::HandMove> _hand;
};
