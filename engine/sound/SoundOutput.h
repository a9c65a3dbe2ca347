// Where the sounds the game plays go: a platform's audio device. The front (Sound) decides
// what plays; an output only plays it. Headless runs have none: the trace is their output.
#pragma once

#include "engine/sound/SoundClip.h"

namespace engine {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts `clip` now, over whatever else plays; the clip outlives its playing.
    virtual void play(const SoundClip& clip) = 0;
    // Makes `clip` the background music, looping, in place of any other.
    virtual void playMusic(const SoundClip& clip) = 0;
    // Silences every sound and the music at once.
    virtual void stopAll() = 0;
};

}  // namespace engine
