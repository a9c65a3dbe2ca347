// Something the player can pick with a finger: a press that lands on its collider (or a
// collider of one of its children) selects it, lifting that finger deselects it. Listeners in
// code and actions set in the scene hear both; code listeners are called first.
// Disabling it, or deactivating its object, lets go at once, with the deselect event.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneAction.h"
#include "engine/input/Finger.h"
#include "engine/input/Listeners.h"

namespace engine {

class Selectable final : public Component {
    ENGINE_COMPONENT(Selectable)
public:
    Listeners<const Finger&> selected;
    Listeners<const Finger&> deselected;
    std::vector<SceneAction> selectActions;
    std::vector<SceneAction> deselectActions;
    std::string selectSound;    // played when picked up; empty: silent
    std::string deselectSound;  // played when let go

    void describe(FieldVisitor& f) override;

    bool isSelected() const { return selected_; }
    // The finger that holds it, where it is now; meaningful while selected.
    const Finger& finger() const { return finger_; }
    // Lets go as if the finger had been lifted.
    void deselect();

protected:
    void onDisable() override { deselect(); }

private:
    friend class TouchSelection;
    void select(const Finger& finger);
    void fingerMoved(Vec2 screenPosition) { finger_.screenPosition = screenPosition; }

    bool selected_ = false;
    Finger finger_;
};

}  // namespace engine
