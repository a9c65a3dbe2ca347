// A sound that plays when its object is shown (a panel opening, confetti thrown). With `music`
// set it starts the background music instead, which then goes on across scene loads.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class SoundCue : public Component {
    ENGINE_COMPONENT(SoundCue)
public:
    std::string sound;
    bool music = false;

    void describe(FieldVisitor& f) override;

protected:
    void onEnable() override;
};

}  // namespace engine
