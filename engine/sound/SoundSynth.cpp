// The oscillators, envelope and filter of the sound generator.
#include "engine/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(SoundClip::kSampleRate);

// Loudness 0..1 at `t` seconds into the voice.
float envelope(const SoundVoice& v, float t) {
    // A stage of 0 seconds is skipped by its comparison, so its division by zero is never reached.
    // With a punch of 0.5 the hold starts at loudness 1.5 and falls to 1.
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < v.hold) return 1 + v.punch * (1 - t / v.hold);
    t -= v.hold;
    if (t < v.decay) {
        float left = 1 - t / v.decay;
        return left * left;  // falls fast, then tails off, as a struck sound does
    }
    return 0;
}

float oscillator(Wave wave, float phase, float duty, float noise) {
    switch (wave) {
        // Its two levels 1.2 apart, placed so the wave averages zero at any duty.
        case Wave::Square: return phase < duty ? 1.2f * (1 - duty) : -1.2f * duty;
        case Wave::Saw: return 1 - 2 * phase;
        case Wave::Triangle: return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Noise: return noise;
    }
    return 0;
}

}  // namespace

SoundClip SoundSynth::make(const SoundRecipe& recipe, bool withSamples) {
    SoundClip clip;
    clip.name = recipe.name;
    clip.loops = recipe.isMusic();
    clip.ducksMusic = recipe.ducksMusic;
    clip.seconds = recipe.seconds();
    if (!withSamples) return clip;
    // Rounded up so that a last part of a sample has room: 0.155 s is 6835.5 samples, which makes
    // 6836.
    clip.samples.assign(static_cast<std::size_t>(std::ceil(clip.seconds * kRate)), 0.0f);
    for (const SoundVoice& v : recipe.layers)
        addVoice(v, v.frequency, recipe.volume, static_cast<std::size_t>(v.at * kRate), false, clip.samples);
    // Notes wrap: a tail that runs past the end is added to the beginning, where it is heard as
    // the loop comes round. Layers, above, are cut off at the end instead.
    for (const MusicLine& line : recipe.lines)
        for (std::size_t step = 0; step < line.steps.size(); ++step)
            if (line.steps[step] > 0)
                addVoice(line.voice, line.steps[step], recipe.volume,
                         static_cast<std::size_t>(static_cast<float>(step) * recipe.stepSeconds * kRate), true,
                         clip.samples);
    // Clamped only after all voices are summed, as overlapping ones can add up to more than 1.
    for (float& s : clip.samples) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

void SoundSynth::addVoice(const SoundVoice& v, float frequency, float volume, std::size_t start, bool wrap,
                          std::vector<float>& out) {
    if (out.empty()) return;
    std::size_t count = static_cast<std::size_t>(v.length() * kRate);
    // The slide is a constant ratio per sample, not a constant number of Hz: from 440 to 880 it
    // passes about 622 halfway.
    float slide = v.frequencyEnd > 0 ? std::log(v.frequencyEnd / frequency) : 0;
    // Each step of the cut-off's one-pole filter keeps this share of the last output.
    float keep = v.lowPass > 0 ? std::exp(-kTwoPi * v.lowPass / kRate) : 0;
    // The seed depends on the frequency alone, so a recipe gives the same noise whether its
    // samples are made at opening or later.
    std::uint32_t seed = 0x9e3779b9u ^ static_cast<std::uint32_t>(frequency * 16);
    float phase = 0, noise = 0, filtered = 0;
    int noiseStep = -1;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = start + i;
        if (at >= out.size()) {
            if (!wrap) break;
            // In a buffer of 1000 samples, a note started at 900 puts its sample 150 at 50.
            at %= out.size();
        }
        float t = static_cast<float>(i) / kRate;
        float f = frequency * std::exp(slide * static_cast<float>(i) / static_cast<float>(count));
        if (v.vibratoDepth > 0) f *= 1 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
        // The phase is added up step by step, so a changing pitch bends the wave without a jump.
        // Keeping just the fraction holds it in the 0..1 that oscillator() expects.
        phase += f / kRate;
        phase -= std::floor(phase);
        // Noise takes a new random level sixteen times a period, so its pitch follows the slide.
        if (int s = static_cast<int>(phase * 16); s != noiseStep) {
            noiseStep = s;
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits of the seed divided by 2^23 give 0 to just under 2, shifted here to
            // -1..1.
            noise = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1;
        }
        float sample = oscillator(v.wave, phase, v.duty, noise) * envelope(v, t) * v.gain * volume;
        // Without a low-pass `keep` is 0 and the sample passes unchanged.
        filtered = keep * filtered + (1 - keep) * sample;
        out[at] += filtered;
    }
}

}  // namespace engine
