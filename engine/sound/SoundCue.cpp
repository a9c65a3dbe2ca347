// The sound cue's fields and its playing.
#include "engine/sound/SoundCue.h"

#include "engine/sound/Sound.h"

namespace engine {

void SoundCue::describe(FieldVisitor& f) {
    f("sound", sound, "the sound from sounds/sounds.json the cue plays");
    f("music", music, "the music the cue starts");
}

void SoundCue::onEnable() {
    if (music) Sound::current().playMusic(sound);
    else
        Sound::current().play(sound);
}

}  // namespace engine
