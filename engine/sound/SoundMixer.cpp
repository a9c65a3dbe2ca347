// Voices, the looping music and its ducking, mixed sample by sample, then mastered.
#include "engine/sound/SoundMixer.h"

#include <algorithm>

namespace engine {

namespace {
// The music moves towards its ducked or full loudness over about 0.1 s.
constexpr float kDuckStep = 1.0f / (0.1f * SoundClip::kSampleRate);
}  // namespace

void SoundMixer::play(const SoundClip& clip) {
    if (clip.samples.empty()) return;
    // A crowd clapping at once is one clap louder than it should be, not six stacked.
    for (const Voice& v : voices_)
        if (v.clip == &clip && v.position == 0) return;
    // A free voice, or else the one nearest its end takes the new sound.
    Voice* chosen = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.clip) {
            chosen = &v;
            break;
        }
        if (v.clip->samples.size() - v.position < chosen->clip->samples.size() - chosen->position) chosen = &v;
    }
    *chosen = {&clip, 0};
    if (clip.ducksMusic) duckSamplesLeft_ = std::max(duckSamplesLeft_, clip.samples.size());
}

void SoundMixer::playMusic(const SoundClip& clip) {
    if (clip.samples.empty() || music_.clip == &clip) return;
    music_ = {&clip, 0};
}

void SoundMixer::stopAll() {
    voices_.fill({});
    music_ = {};
    duckSamplesLeft_ = 0;
    musicGain_ = 1;
    master_.reset();
}

int SoundMixer::voicesPlaying() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

void SoundMixer::mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        const std::vector<float>& samples = v.clip->samples;
        std::size_t n = std::min(static_cast<std::size_t>(frames), samples.size() - v.position);
        for (std::size_t i = 0; i < n; ++i) out[i] += samples[v.position + i];
        v.position += n;
        if (v.position >= samples.size()) v = {};
    }
    if (const SoundClip* music = music_.clip) {
        const std::vector<float>& samples = music->samples;
        for (int i = 0; i < frames; ++i) {
            float target = duckSamplesLeft_ > 0 ? kDuckedMusic : 1.0f;
            if (duckSamplesLeft_ > 0) --duckSamplesLeft_;
            musicGain_ += std::clamp(target - musicGain_, -kDuckStep, kDuckStep);
            out[i] += samples[music_.position] * musicGain_;
            if (++music_.position >= samples.size()) music_.position = 0;
        }
    } else {
        duckSamplesLeft_ -= std::min(duckSamplesLeft_, static_cast<std::size_t>(frames));
    }
    master_.process(out, frames);
}

}  // namespace engine
