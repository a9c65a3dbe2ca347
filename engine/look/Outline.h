// A highlight drawn around the shapes of its object and of the object's children. It shows
// only while `eraseRenderer` is off, so game code hides it by setting that flag.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class Outline : public Component {
    ENGINE_COMPONENT(Outline)
public:
    Color color{1.0f, 0.78f, 0.15f, 1};
    float width = 6;  // in screen pixels at a 1080-pixel-wide screen; scales with the screen
    bool eraseRenderer = false;

    // Drawn this frame: enabled, on an active object, and not erased.
    bool visible() const { return isActiveAndEnabled() && !eraseRenderer; }

    void describe(FieldVisitor& f) override;
};

}  // namespace engine
