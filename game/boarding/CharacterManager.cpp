// Taking the level's passengers and the sending sequence.
#include "game/boarding/CharacterManager.h"

#include "engine/core/Log.h"
#include "game/boarding/AirPlane.h"
#include "game/boarding/CharacterMove.h"
#include "game/boarding/TicketManager.h"
#include "game/boarding/TicketTextManager.h"
#include "game/shell/ExtensionMethods.h"
#include "game/shell/LevelTime.h"

// Picks the level's passengers at init and sends one for each CreateCharacter call. onInit
// shuffles the children of characterParent and keeps those among the first four that have a
// CharacterMove. SendCharacter steps through them with _index, giving each a label, a walk and a
// pass text; a call after the last one closes the door instead.
void CharacterManager::describe(engine::FieldVisitor& f) {
    f("characterParent", characterParent, engine::withChildren(kPassengersPerLevel),
      "the object whose children are the passengers");
    f("_ticketTextManager", _ticketTextManager, engine::required(), "the writer of the boarding pass's texts");
    f("_airPlane", _airPlane, engine::required(), "the cabin door the passengers come in through");
    f("sendDelay", sendDelay, LevelTime::rule(), "seconds from a passenger shown in the queue to its walk");
    f.needsInScene<TicketManager>();
}

void CharacterManager::onInit() {
    for (std::size_t i = 0; i < characterParent->childCount(); ++i) _characterList.push_back(characterParent->child(i));
    ExtensionMethods::Shuffle(_characterList);
    // A child without a CharacterMove still uses up a draw: with one among the four, three
    // passengers are sent. The list is indexed unchecked, so characterParent needs at least four
    // children.
    while (_count < kPassengersPerLevel) {
        engine::Object& passenger = *_characterList[static_cast<std::size_t>(_count)];
        if (auto* move = passenger.getComponent<CharacterMove>()) _characters.push_back(move);
        else
            engine::Log::error("CharacterManager: \"" + passenger.path() +
                               "\" has no CharacterMove; it stays in the queue");
        _count += 1;
    }
}

void CharacterManager::CreateCharacter() { engine::startSequence(*this, SendCharacter()); }

engine::Sequence CharacterManager::SendCharacter() {
    if (_index < static_cast<int>(_characters.size())) {
        engine::Ref<CharacterMove> passenger = _characters[static_cast<std::size_t>(_index)];
        TicketManager* labels = TicketManager::Instance(*this);
        if (!labels) co_return;
        // One label is drawn and kept, so the passenger and the printed pass get the same one.
        int label = labels->GivingTicket();
        passenger->object().setActive(true);
        co_await engine::waitSeconds(sendDelay);
        passenger->StartTargetPosition();
        passenger->Ticket(label);
        _ticketTextManager->TicketValue(label);
        // Counted up only after the wait, so the next CreateCharacter has to come later than
        // sendDelay or it would take the same passenger again.
        _index += 1;
    } else {
        _airPlane->CloseDoor();
    }
}
