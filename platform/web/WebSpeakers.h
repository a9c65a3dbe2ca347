// The browser's sound: Web Audio, fed by the game's own mixer. Browsers let a page make sound
// only after the player has touched it, so the audio starts at the first tap (WebSound.js);
// sounds asked for before then are skipped, while the music waits and starts with the audio.
// The sounds are made after the first frame; music asked for before they are starts then.
#pragma once

#include "engine/sound/SoundMixer.h"

namespace platform::web {

class WebSpeakers final : public engine::SoundOutput {
public:
    // Readies the page's audio to start at the first touch; one set of speakers per page.
    void open();

    void play(const engine::SoundClip& clip) override;
    void playMusic(const engine::SoundClip& clip) override;
    void stopAll() override;
    // The game's sounds have their samples now: the music asked for before they had starts.
    void soundsMade();

    // The next `frames` samples for the page's audio (no more than kMaxFrames at a time).
    static constexpr int kMaxFrames = 4096;
    const float* mix(int frames);

private:
    engine::SoundMixer mixer_;
    const engine::SoundClip* heldMusic_ = nullptr;  // asked for before its samples were made
    float block_[kMaxFrames] = {};
};

}  // namespace platform::web
