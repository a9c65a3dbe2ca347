// Scene-file fields of a shape.
#include "engine/look/Shape.h"

namespace engine {

void Shape::describe(FieldVisitor& f) {
    f("kind", kind);
    f("size", size);
    f("cornerRadius", cornerRadius);
    f("color", color);
    f("shading", shading);
    f("castsShadow", castsShadow);
    f("facesCamera", facesCamera);
}

}  // namespace engine
