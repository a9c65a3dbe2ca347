// Pass texts: a fresh name per passenger, the label as stored.
#include "game/boarding/TicketTextManager.h"

#include "game/boarding/TicketManager.h"

// Fills the two copies of the pass with the same texts: a name drawn at random, and the label that
// TicketManager stores at the passenger's index.
void TicketTextManager::describe(engine::FieldVisitor& f) {
    f("nameMesh", nameMesh, engine::required(), "shows the passenger's name");
    f("numberMesh", numberMesh, engine::required(), "shows the seat label");
    f("fakename", fakename, engine::required(), "the second display of the passenger's name, always as nameMesh");
    f("fakenumber", fakenumber, engine::required(), "the second display of the seat label, always as numberMesh");
    f.needsInScene<TicketManager>();
}

// index must be a position in _tickets, as it is not checked. Without a TicketManager the old
// texts stay.
void TicketTextManager::TicketValue(int index) {
    TicketManager* labels = TicketManager::Instance(*this);
    if (!labels) return;
    engine::Random& random = engine::world().random();
    // The bounds 9 and 5 are the lengths of firstnames and surnames and must change along with
    // them.
    const std::string& first = firstnames[static_cast<std::size_t>(random.range(0, 9))];
    const std::string& last = surnames[static_cast<std::size_t>(random.range(0, 5))];
    nameMesh->setText(first + " " + last);
    numberMesh->setText(labels->_tickets[static_cast<std::size_t>(index)]);
    fakename->setText(nameMesh->text());
    fakenumber->setText(numberMesh->text());
}
