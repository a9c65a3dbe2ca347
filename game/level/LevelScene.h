// What every level scene of the build list must hold for its level to begin and end: the HUD
// (a UIManager, with its start button and result panels, told the scene's kind), the scene's
// LevelKind and what that kind needs of it, pieces to drag that a press can pick up, and a camera. Checked as
// each scene loads, so a scene that could never go on is a load error, not a level that waits.
#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace Quorvane::Games::Managers {

class LevelScene {
public:
    // "" when the scene at `buildIndex` holds what its level needs (the boot scene, 0, needs
    // none of it), else what it lacks, without the file's name.
    static std::string Lacks(const engine::Scene& scene, int buildIndex);
};

}  // namespace Quorvane::Games::Managers
