// The scene's light, read once per frame by the renderer.
#include "engine/look/Light.h"

#include "engine/core/World.h"

namespace engine {

void Light::describe(FieldVisitor& f) {
    f("color", color, "the colour of the light");
    f("intensity", intensity, "how strongly the light lights what faces it");
    f("ambient", ambient, "the light every surface gets, facing it or not");
    f("shadowFloorHeight", shadowFloorHeight, "the world height of the floor blob shadows lie on");
    f("shadowStrength", shadowStrength, "the darkening at the middle of a shadow, 0 to 1");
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
