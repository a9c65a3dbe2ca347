// Scene-file fields of an outline.
#include "engine/look/Outline.h"

namespace engine {

void Outline::describe(FieldVisitor& f) {
    f("color", color, "the outline's colour");
    f("width", width, "in screen pixels on a 1080-pixel-wide screen; scales with the screen");
    f("eraseRenderer", eraseRenderer, "on: the outline is hidden (game code hides it so)");
}

}  // namespace engine
