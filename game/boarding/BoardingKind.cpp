// The boarding level's entry.
#include "game/boarding/BoardingKind.h"

void BoardingKind::describe(engine::FieldVisitor& f) { f("player", player, engine::required()); }

void BoardingKind::Begin() { player->StartCamera(); }
