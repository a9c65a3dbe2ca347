// The cabin's light: one directional light along its object's +Z plus an ambient term, and
// the floor the blob shadows fall on. Optional; a scene without one gets the defaults.
#pragma once

#include "engine/core/Object.h"

namespace engine {

struct Lighting {
    Vec3 direction{0.2978f, -0.8437f, 0.4467f};  // the way the light travels, unit length
    Color color{1.0f, 0.97f, 0.92f, 1};
    float intensity = 0.34f;
    Color ambient{0.84f, 0.84f, 0.87f, 1};
    float shadowFloorHeight = 0;  // world height of the plane blob shadows lie on
    float shadowStrength = 0.4f;  // darkening at the middle of a shadow, 0..1
};

class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    Color color = Lighting{}.color;
    float intensity = Lighting{}.intensity;
    Color ambient = Lighting{}.ambient;
    float shadowFloorHeight = Lighting{}.shadowFloorHeight;
    float shadowStrength = Lighting{}.shadowStrength;

    // The first active, enabled light in find order, or the defaults when there is none.
    static Lighting current();

    void describe(FieldVisitor& f) override;
};

}  // namespace engine
