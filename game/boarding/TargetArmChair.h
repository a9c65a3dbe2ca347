// A seat the player can choose: when tapped it leaves the tap layer, opens its path-finding
// obstacle, shows its outline and reports its seat point and label to the choice record.
#pragma once

#include "engine/core/World.h"
#include "engine/look/Outline.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/boarding/IInterectable.h"

class TargetArmChair : public engine::Component, public IInterectable {
    ENGINE_COMPONENT(TargetArmChair)
public:
    int ticketId = 0;
    engine::Ref<engine::Object> seatPoint;  // where the passenger sits down

    void describe(engine::FieldVisitor& f) override {
        f("ticketId", ticketId,
          "the index of this seat's label in TicketManager._tickets, matched against the passenger's ticketId");
        f("seatPoint", seatPoint, engine::required(), "where the passenger sits down");
        f.needs<engine::NavObstacle>();
        f.needs<engine::Outline>();
        f.needs<engine::BoxCollider>();  // what a tap on the seat meets
    }
    void Interect() override;
    void ClosedOutline();

protected:
    void onInit() override;

private:
    engine::Ref<engine::NavObstacle> _navMeshObstacle;
    engine::Ref<engine::Outline> _outline;
};
