// The pointer events the UI delivers to event triggers, and what a listener learns of one.
// Points are screen pixels, origin bottom-left.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class UiEventType {
    PointerEnter,  // 0: the pointer came over the element
    PointerExit,   // 1: and left it
    PointerDown,   // 2: a press began on it
    PointerUp,     // 3: the press that began on it ended, wherever
    PointerClick,  // 4: the press began and ended on it
    BeginDrag,     // 5: the press that began on it moved far enough to be a drag
    Drag,          // 6: the dragging pointer moved
    EndDrag,       // 7: the dragging press ended
};
ENGINE_ENUM_NAMES(UiEventType, "PointerEnter", "PointerExit", "PointerDown", "PointerUp", "PointerClick", "BeginDrag",
                  "Drag", "EndDrag")

struct UiPointerEvent {
    UiEventType type = UiEventType::PointerDown;
    Vec2 position;       // the pointer now
    Vec2 pressPosition;  // where the press began (the position, for enter and exit)
    Vec2 delta;          // moved since the last event of this press (drag)
};

}  // namespace engine
