// How a sound is made, read from the sound list: layers of simple voices (an oscillator or
// noise, a pitch slide, vibrato, an attack-hold-decay envelope, a soft low-pass), and for music
// lines of notes on a step grid. Turning a recipe into samples is SoundSynth's job.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimJson.h"

namespace engine {

enum class Wave { Square, Saw, Triangle, Sine, Noise };

struct SoundVoice {
    float at = 0;  // seconds after the sound starts
    Wave wave = Wave::Square;
    float duty = 0.5f;                                  // share of a square wave's period spent high
    float frequency = 440;                              // Hz at the start
    float frequencyEnd = 0;                             // Hz at the end of the voice, sliding all along; 0: no slide
    float vibratoDepth = 0;                             // share of the frequency
    float vibratoRate = 0;                              // Hz
    float attack = 0.005f, hold = 0.05f, decay = 0.1f;  // seconds
    float punch = 0;                                    // extra loudness at the start of the hold, fading through it
    float lowPass = 0;                                  // cut-off in Hz; 0: none
    float gain = 1;

    float length() const { return attack + hold + decay; }
};

// One line of music: every token of `notes` is a step ("C5", "F#4", "." for a rest).
struct MusicLine {
    SoundVoice voice;          // its `frequency` is replaced by each note's
    std::vector<float> steps;  // the frequency of each step; 0 for a rest
};

struct SoundRecipe {
    std::string name;
    float volume = 1;
    bool ducksMusic = false;
    std::vector<SoundVoice> layers;
    // Music: lines on a grid of steps, looping over the whole grid.
    float stepSeconds = 0;
    std::vector<MusicLine> lines;

    // The longest a sound may last: far past any the game plays, and short enough that its
    // samples can always be counted.
    static constexpr float kLongestSeconds = 600;

    bool isMusic() const { return !lines.empty(); }
    float seconds() const;

    // The recipe `json` of the sound `name`; false when the reader reports a field at fault.
    static bool parse(const std::string& name, const AnimJson::Json& json, AnimJson& reader, SoundRecipe& out);
    // The frequency of a note name ("A4" is 440 Hz, "C#5", "Bb3"); 0 for one it cannot read.
    static float noteFrequency(const std::string& note);
};

}  // namespace engine
