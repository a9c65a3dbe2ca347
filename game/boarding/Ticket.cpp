// The hand-over from the passenger's side.
#include "game/boarding/Ticket.h"

#include "game/boarding/HandMove.h"

// Starts the attendant's reach and hides the passenger's pass 0.4 s later, just before the hands
// arrive at 0.5 s and show their own copy.
void Ticket::describe(engine::FieldVisitor& f) {
    f("ticket", ticket, "the pass the passenger holds out");
    f("_hand", _hand, engine::required(), "the attendant's hands, which take the pass");
}

bool Ticket::call(std::string_view operation) {
    if (operation != "HandMove") return false;
    HandMove();
    return true;
}

void Ticket::HandMove() {
    _hand->GetTicket();
    engine::startSequence(*this, HidePass());
}

engine::Sequence Ticket::HidePass() {
    co_await engine::waitSeconds(0.4);
    if (ticket) ticket->setActive(false);
}
