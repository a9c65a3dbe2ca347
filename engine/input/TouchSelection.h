// Touch selection and drag, run at the touch phase of each frame while a touch input root is
// active. Knows fingers, presses and holds; what a selection means is left to listeners.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Pointer.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/Finger.h"

namespace engine {

class Drag;
class Selectable;
class TouchInputRoot;

// A press that began this frame casts a ray from the main camera through the finger against
// the root's layers and selects the Selectable of the nearest collider hit (on that object or
// a parent); lifting the finger deselects it; then drags follow their fingers.
// Each touch is a finger; the mouse button is one more. A mouse press in a frame that has
// touches is the same press reported twice and is ignored. Presses the UI took select nothing.
class TouchSelection final : public System {
public:
    void step(float deltaTime) override;

    void addRoot(TouchInputRoot& root);
    // With the last root gone, every finger lets go.
    void removeRoot(TouchInputRoot& root);
    bool running() const { return !roots_.empty(); }
    void addDrag(Drag& drag);
    void removeDrag(Drag& drag);
    // Called by a Selectable that let go: frees its finger and ends the drags of its object.
    void selectionEnded(Selectable& selectable);

private:
    struct Hold {
        int fingerId;
        Ref<Selectable> selectable;
    };
    void press(const Finger& finger);
    void fingerMoved(int fingerId, Vec2 screenPosition);
    void release(int fingerId);
    void releaseAll();
    void readTouches(const PointerState& pointer);
    void readMouse(const PointerState& pointer);
    void updateDrags();
    Hold* holdOf(int fingerId);

    std::vector<TouchInputRoot*> roots_;
    std::vector<Drag*> drags_;
    // One hold per finger: every touch and the mouse.
    std::array<Hold, PointerState::kMaxTouches + 1> holds_{};
    std::size_t holdCount_ = 0;
};

}  // namespace engine
