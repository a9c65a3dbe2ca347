// Scene-file fields of a shape.
#include "engine/look/Shape.h"

namespace engine {

// Hands each member to the visitor under its scene-file key. Values pass through as they stand: no
// range is checked at this point, so `cornerRadius` is not yet held to half the smallest side.
void Shape::describe(FieldVisitor& f) {
    f("kind", kind, "the primitive drawn");
    f("size", size, "width, height, depth before the object's scale; capsules and cylinders stand along Y");
    f("cornerRadius", cornerRadius, "rounded box only, clamped to half the smallest side");
    f("color", color, "[r, g, b] or [r, g, b, a], each 0 to 1");
    f("shading", shading, "Flat: each face evenly lit; Soft: round parts lit smoothly");
    f("castsShadow", castsShadow, "a soft blob on the floor below it");
    f("facesCamera", facesCamera, "turned to the camera every frame (sprites, emoji)");
}

}  // namespace engine
