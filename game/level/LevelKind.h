// What a level kind plugs into the level flow: its first tutorial step when the HUD starts, its
// entry on the first start tap, its own cast's reactions when the level's result is decided, and
// what an overhead bin shut by a tap means to it, and what its scene must hold to be played.
// The HUD and the level manager reach the scene's kind through this interface only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Quorvane::Games {
namespace Managers {
class UIManager;
}

class LevelKind : public engine::Component {
public:
    // How a reference to any kind reads in a load error.
    static constexpr std::string_view kTypeName = "LevelKind";

    // The HUD has started and holds the tutorial overlay: show the kind's opening step, if any.
    virtual void OpenTutorial(Managers::UIManager& hud) {}
    // The first start tap, right after the start is reported: set the level going.
    virtual void Begin() = 0;
    // The result is decided, before the crew member reacts: the kind's own cast reacts.
    virtual void ReactToWin() {}
    virtual void ReactToLoss() {}
    // The player has shut an overhead bin with a tap (bins stand in more than one kind's cabin).
    virtual void BinClosedByTap(Managers::UIManager& hud) {}
    // Checked as the level scene loads: "" when the scene holds what this kind's play needs,
    // else what it lacks, without the file's name.
    virtual std::string Lacks(const engine::Scene& scene) const { return ""; }
};

}  // namespace Quorvane::Games
