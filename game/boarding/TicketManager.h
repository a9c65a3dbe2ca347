// Issues the level's seat labels: each passenger gets a random label index not issued before.
#pragma once

#include <string>
#include <vector>

#include "game/boarding/CharacterManager.h"
#include "game/shell/Singleton.h"

class TicketManager : public Singleton<TicketManager> {
    ENGINE_COMPONENT(TicketManager)
public:
    std::vector<std::string> _tickets;
    std::vector<int> _ticketId;
    int randTicket = 0;

    void describe(engine::FieldVisitor& f) override {
        f("_tickets", _tickets, engine::atLeast(CharacterManager::kPassengersPerLevel), "the seat labels of the level");
        f("_ticketId", _ticketId, "the label indices issued so far in this level, in issuing order");
    }
    // A label index not issued before in this level, or -1 when every label is out.
    int GivingTicket();

protected:
    // Room for every label the level can issue, so that issuing one in play allocates nothing.
    void onSceneLoaded() override { _ticketId.reserve(_tickets.size()); }
};
