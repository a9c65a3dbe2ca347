// The one list of the game's component types that scene files may name.
#pragma once

#include "engine/core/ComponentRegistry.h"

void registerGameComponents(engine::ComponentRegistry& registry);
