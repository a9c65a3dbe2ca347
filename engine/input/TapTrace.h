// Writes a `tap` trace line for every press that begins: where it landed (screen pixels from
// the top-left, as in screenshots) and what it hit: the UI element under it, else the first
// world object the rendering camera's ray meets, else null. For automation and QA only.
#pragma once

#include "engine/core/System.h"

namespace engine {

class TapTrace : public System {
public:
    void step(float deltaTime) override;
    // Starts tracing taps in the current world (the trace must be attached to see anything).
    static void enable();
};

}  // namespace engine
