// The player's sound switch: a button (on the same object) that mutes or unmutes the game,
// showing `soundOn` or `soundOff` for the state it is in. The mute itself lasts across scenes
// and launches (the sound service keeps it in the stored settings).
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/ListenerList.h"

namespace engine {

class MuteButton : public Component {
    ENGINE_COMPONENT(MuteButton)
public:
    Ref<Object> soundOn;   // shown while sound plays
    Ref<Object> soundOff;  // shown while muted

    void describe(FieldVisitor& f) override;
    // Mutes or unmutes, as a click does.
    void toggle();

protected:
    void onInit() override;
    void onEnable() override { showState(); }

private:
    void showState();
};

}  // namespace engine
