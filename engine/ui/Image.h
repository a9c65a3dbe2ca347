// A filled rectangle of a UI element: colour and rounded corners. It takes presses where it
// sits, even when fully transparent (a clear image catches taps), unless raycastTarget is off:
// decorations laid over buttons or over the cabin turn it off.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class Image : public Component {
    ENGINE_COMPONENT(Image)
public:
    Color color = Color::white();  // tweens fade and flash it
    float cornerRadius = 0;        // reference pixels
    bool raycastTarget = true;

    void describe(FieldVisitor& f) override;
};

}  // namespace engine
