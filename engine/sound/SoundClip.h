// A sound ready to play: its samples (mono, at the mixer's rate, -1..1) and how it plays. Made
// once by the synthesiser when the sound list is opened; voices only read it.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct SoundClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;  // empty where nothing is played (headless)
    bool loops = false;          // background music: plays again from the start
    bool ducksMusic = false;     // a sting: the music steps back while it plays
    float seconds = 0;           // its length, also when no samples were made
};

}  // namespace engine
