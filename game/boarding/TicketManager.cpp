// Drawing label indices until an unissued one comes up.
#include "game/boarding/TicketManager.h"

#include <algorithm>

// Redraws a random index until one comes up that is not in _ticketId, then records it.
int TicketManager::GivingTicket() {
    // With all indices issued the loop below could not end.
    if (_tickets.size() <= _ticketId.size()) return -1;
    auto issued = [this](int id) { return std::find(_ticketId.begin(), _ticketId.end(), id) != _ticketId.end(); };
    do {
        randTicket = engine::world().random().range(0, static_cast<int>(_tickets.size()));
    } while (issued(randTicket));
    _ticketId.push_back(randTicket);
    return randTicket;
}
