// The game's small mixer: a fixed set of voices playing clips over one another, and a music
// voice that loops and steps back under stings, mastered on the way out (SoundMaster: no
// offset, never at full scale). The platforms' audio callbacks pull mono samples from it; it
// never allocates and is not thread-safe (a threaded device locks around it).
#pragma once

#include <array>
#include <cstddef>

#include "engine/sound/SoundMaster.h"
#include "engine/sound/SoundOutput.h"

namespace engine {

class SoundMixer final : public SoundOutput {
public:
    static constexpr int kVoices = 16;
    static constexpr float kDuckedMusic = 0.3f;  // the music's loudness under a sting

    void play(const SoundClip& clip) override;
    void playMusic(const SoundClip& clip) override;
    void stopAll() override;

    // Writes the next `frames` samples (mono, within SoundMaster::kCeiling) into `out`; a sound
    // is heard SoundMaster::kDelay samples after the mix that started it.
    void mix(float* out, int frames);
    int voicesPlaying() const;
    bool musicPlaying() const { return music_.clip != nullptr; }

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        std::size_t position = 0;
    };

    std::array<Voice, kVoices> voices_{};
    Voice music_;
    std::size_t duckSamplesLeft_ = 0;
    float musicGain_ = 1;
    SoundMaster master_;
};

}  // namespace engine
