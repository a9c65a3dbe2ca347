// The mute switch's click and its look.
#include "engine/sound/MuteButton.h"

#include "engine/core/Log.h"
#include "engine/sound/Sound.h"
#include "engine/ui/Button.h"

namespace engine {

// Turns a click into a change of the sound service's mute and shows one of two icons to match. The
// mute is read from the service each time, so there is no copy here to fall out of step.
void MuteButton::describe(FieldVisitor& f) {
    f("soundOn", soundOn, "the icon shown while sound plays");
    f("soundOff", soundOff, "the icon shown while muted");
}

void MuteButton::onInit() {
    Button* button = object().getComponent<Button>();
    if (!button) {
        Log::error("MuteButton " + object().path() + " needs a Button on its object");
        return;
    }
    button->onClick.add([this] { toggle(); });
}

void MuteButton::toggle() {
    Sound& sound = Sound::current();
    sound.setMuted(!sound.muted());
    showState();
}

// Also run on enable, which catches a mute changed elsewhere meanwhile.
void MuteButton::showState() {
    bool muted = Sound::current().muted();
    if (Object* on = soundOn.get()) on->setActive(!muted);
    if (Object* off = soundOff.get()) off->setActive(muted);
}

}  // namespace engine
