// Scene-file fields of an outline.
#include "engine/look/Outline.h"

namespace engine {

void Outline::describe(FieldVisitor& f) {
    f("color", color);
    f("width", width);
    f("eraseRenderer", eraseRenderer);
}

}  // namespace engine
