// Turns the primary pointer into UI events: down where a press lands, up when it ends, a click
// when it ends over the same receiver, drags while it moves, enter and exit as the pointer comes
// and goes (on touch screens the pointer stays where the finger lifted). Events go from the
// element hit up its parents to the first that handles them: event triggers all, buttons
// clicks. Presses that miss the UI are the world's and are not followed. A press that lands
// while a new scene is still fading in is taken and reaches nothing.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Pointer.h"
#include "engine/ui/UiPointerEvent.h"

namespace engine {

class UiSystem;

class UiPointerRouter {
public:
    // How far, in reference pixels, a press moves before it counts as a drag.
    static constexpr float kDragThreshold = 20;

    void step(UiSystem& ui, PointerState& pointer);

private:
    void beginPress(UiSystem& ui, PointerState& pointer);
    void followPress(const PointerState& pointer);
    void endPress(UiSystem& ui, const PointerState& pointer);
    void updateHover(UiSystem& ui, const PointerState& pointer);
    void send(const Ref<Object>& receiver, UiEventType type, Vec2 position, Vec2 delta = {}) const;

    bool pressing_ = false;
    bool dragging_ = false;
    Ref<Object> trigger_;        // the event trigger that gets this press's down, up and drags
    Ref<Object> clickReceiver_;  // the button or trigger a release over it clicks; empty once cancelled
    Ref<Object> hovered_;        // the event trigger under the pointer
    Vec2 pressPosition_;
    Vec2 lastPosition_;
};

}  // namespace engine
