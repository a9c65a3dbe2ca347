// The scene's light, read once per frame by the renderer.
#include "engine/look/Light.h"

#include "engine/core/World.h"

namespace engine {

// Lists the light's scene fields and copies them into a plain Lighting value, so a caller never
// holds a pointer to the component.
void Light::describe(FieldVisitor& f) {
    f("color", color);
    f("intensity", intensity);
    f("ambient", ambient);
    f("shadowFloorHeight", shadowFloorHeight);
    f("shadowStrength", shadowStrength);
}

Lighting Light::current() {
    Lighting lighting;
    if (const Light* light = World::current().findFirst<Light>()) {
        Vec3 d = light->transform().forward();
        // A forward vector shorter than 1e-6 (squared, 1e-12) has no usable direction to
        // normalize, so the default one stays.
        if (d.lengthSquared() > 1e-12f) lighting.direction = d.normalized();
        lighting.color = light->color;
        lighting.intensity = light->intensity;
        lighting.ambient = light->ambient;
        lighting.shadowFloorHeight = light->shadowFloorHeight;
        lighting.shadowStrength = light->shadowStrength;
    }
    return lighting;
}

}  // namespace engine
