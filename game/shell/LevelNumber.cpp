// Range checks on the stored level number.
#include "game/shell/LevelNumber.h"

#include <limits>

#include "engine/settings/Settings.h"

namespace Quorvane::Games {

int LevelNumber::Stored() {
    int level = engine::Settings::current().get("Level", 1);
    return level < 1 ? 1 : level;
}

int LevelNumber::Next(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }

}  // namespace Quorvane::Games
