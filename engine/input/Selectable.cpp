// Selection state and its two events.
#include "engine/input/Selectable.h"

#include "engine/core/World.h"
#include "engine/input/TouchInputRoot.h"
#include "engine/input/TouchSelection.h"
#include "engine/sound/Sound.h"

namespace engine {

void Selectable::describe(FieldVisitor& f) {
    f("selectActions", selectActions, "the operations called when a finger picks the object up, in order");
    f("deselectActions", deselectActions, "the operations called when the finger lets it go, in order");
    f("selectSound", selectSound, "played when picked up; empty: silent");
    f("deselectSound", deselectSound, "played when let go; empty: silent");
    f.needsInScene<TouchInputRoot>();  // without it no finger picks anything
}

void Selectable::select(const Finger& finger) {
    selected_ = true;
    finger_ = finger;
    Sound::current().play(selectSound);
    selected.raise(finger_);
    for (const SceneAction& action : selectActions) action.invoke();
}

void Selectable::deselect() {
    if (!selected_) return;
    selected_ = false;
    Finger lifted = finger_;
    // The finger and any drag let go before listeners run, so they see the body released.
    if (auto* touch = World::current().system<TouchSelection>()) touch->selectionEnded(*this);
    Sound::current().play(deselectSound);
    deselected.raise(lifted);
    for (const SceneAction& action : deselectActions) action.invoke();
}

}  // namespace engine
