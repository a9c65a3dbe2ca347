// The boarding level's entry.
#include "game/boarding/BoardingKind.h"

void BoardingKind::describe(engine::FieldVisitor& f) {
    f("player", player, engine::required(), "the attendant, who opens the cabin door at the start tap");
}

void BoardingKind::Begin() { player->StartCamera(); }
