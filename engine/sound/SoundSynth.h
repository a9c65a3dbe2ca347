// The game's own sound generator: turns a recipe into samples at the mixer's rate. Every
// voice is an oscillator (or noise) with a pitch slide and vibrato, shaped by its envelope and
// a one-pole low-pass; music lines play one such voice per note, wrapped round so the loop is
// seamless. The same recipe always gives the same samples.
#pragma once

#include "engine/sound/SoundClip.h"
#include "engine/sound/SoundRecipe.h"

namespace engine {

class SoundSynth {
public:
    // The clip of `recipe`; with `withSamples` false only its length and flags (no device).
    static SoundClip make(const SoundRecipe& recipe, bool withSamples);

private:
    // Adds one voice into `out` from sample `start`, wrapping past the end when `wrap` is set.
    static void addVoice(const SoundVoice& voice, float frequency, float volume, std::size_t start, bool wrap,
                         std::vector<float>& out);
};

}  // namespace engine
