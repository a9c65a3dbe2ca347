// Looks through a loaded level scene, inactive objects included, for the HUD and the kind.
#include "game/level/LevelScene.h"

#include <vector>

#include "engine/input/PickableDrags.h"
#include "engine/view/Camera.h"
#include "game/level/LevelKind.h"
#include "game/level/UIManager.h"

namespace Quorvane::Games::Managers {

namespace {

// A T on an object placed active, below parents placed active: what shows once the scene starts.
template <class T>
bool placedActive(const engine::Object& object) {
    if (!object.activeSelf()) return false;
    if (object.getComponent<T>()) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (placedActive<T>(*object.child(i))) return true;
    return false;
}

template <class T>
bool holdsActive(const engine::Scene& scene) {
    for (const auto& root : scene.roots())
        if (placedActive<T>(*root)) return true;
    return false;
}

}  // namespace

std::string LevelScene::Lacks(const engine::Scene& scene, int buildIndex) {
    if (buildIndex == 0) return "";
    std::vector<UIManager*> huds;
    scene.findAllPlaced(huds);
    if (huds.empty()) return "no object holds a UIManager (the HUD), so the level could never be started or ended";
    std::vector<Quorvane::Games::LevelKind*> kinds;
    scene.findAllPlaced(kinds);
    if (kinds.empty()) return "no object holds a LevelKind, so the level could never begin";
    // The HUD template names no kind, so only the scene that places it can tell.
    for (const UIManager* hud : huds)
        if (!hud->levelKind)
            return hud->object().path() + ": UIManager.levelKind is not set, so the start tap would set no level going";
    for (const Quorvane::Games::LevelKind* kind : kinds)
        if (std::string lacks = kind->Lacks(scene); !lacks.empty()) return lacks;
    std::string unpickable = engine::PickableDrags::firstUnpickable(scene);
    if (!unpickable.empty()) return unpickable;
    if (!holdsActive<engine::Camera>(scene))
        return "no active object holds a Camera, so nothing of the level would show";
    return "";
}

}  // namespace Quorvane::Games::Managers
