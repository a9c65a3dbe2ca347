// Writes a `tap` trace line for every press that begins: where it landed (screen pixels from
// the top-left, as in screenshots) and what the game's input did with it: the UI element that
// took it, else the world object a pick chose (touch selection, or a level's own tap reading,
// which report it here), else null. For automation and QA only.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class TapTrace : public System {
public:
    // At the touch phase: a press the UI took is traced with the element it landed on.
    void step(float deltaTime) override;
    // Starts tracing taps in the current world (the trace must be attached to see anything).
    static void enable();
    // This frame's press acted on `object`; the first report of a press writes its line.
    static void pressActedOn(const Object& object);

private:
    class Unclaimed;
    void write(const Object* actedOn);

    bool written_ = false;  // this frame's press has its line
};

}  // namespace engine
