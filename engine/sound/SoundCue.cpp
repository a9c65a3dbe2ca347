// The sound cue's fields and its playing.
#include "engine/sound/SoundCue.h"

#include "engine/sound/Sound.h"

namespace engine {

// Hands its sound name to the current sound service each time the object is enabled, so showing it
// again replays an effect but doesn't restart music.
void SoundCue::describe(FieldVisitor& f) {
    f("sound", sound, "the sound of sounds/sounds.json played when the object is shown");
    f("music", music, "on: the sound starts as the background music instead, which goes on across scene loads");
}

void SoundCue::onEnable() {
    if (music) Sound::current().playMusic(sound);
    else
        Sound::current().play(sound);
}

}  // namespace engine
