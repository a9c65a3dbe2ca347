// Opening SDL's audio device, the sounds held until it starts, and the callback that pulls the
// mixer's samples.
#include "platform/sdl/SdlSpeakers.h"

#include <algorithm>

namespace platform::sdl {

SdlSpeakers::~SdlSpeakers() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSpeakers::open(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("the audio system cannot start (") + SDL_GetError() + ")";
        return silent();
    }
    audioStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = engine::SoundClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;  // about 23 ms: short enough for a tap to sound at once
    want.callback = &SdlSpeakers::fill;
    want.userdata = this;
    // SDL converts to what the device takes; the mixer always speaks one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        // SDL's audio stays started until the end: stopping it waits up to a tenth of a second
        // for its thread watching for devices, which would hold the game's next frame.
        problem = std::string("no audio device opens (") + SDL_GetError() + ")";
        return silent();
    }
    return true;
}

bool SdlSpeakers::silent() {
    stopAll();
    state_ = State::Silent;
    return false;
}

void SdlSpeakers::start() {
    if (state_ != State::Waiting || !device_) return;
    if (heldMusic_) mixer_.playMusic(*heldMusic_);
    for (std::size_t i = 0; i < heldCount_; ++i) mixer_.play(*held_[i]);
    heldMusic_ = nullptr;
    heldCount_ = 0;
    state_ = State::Playing;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlSpeakers::fill(void* self, Uint8* stream, int bytes) {
    auto* speakers = static_cast<SdlSpeakers*>(self);
    speakers->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

template <class F>
void SdlSpeakers::locked(F&& change) {
    if (state_ != State::Playing) return;
    SDL_LockAudioDevice(device_);
    change();
    SDL_UnlockAudioDevice(device_);
}

void SdlSpeakers::play(const engine::SoundClip& clip) {
    if (state_ == State::Waiting) {
        // More than the mixer has voices: the oldest gives way, as a voice would.
        if (heldCount_ == held_.size()) std::move(held_.begin() + 1, held_.end(), held_.begin());
        else
            ++heldCount_;
        held_[heldCount_ - 1] = &clip;
        return;
    }
    locked([&] { mixer_.play(clip); });
}

void SdlSpeakers::playMusic(const engine::SoundClip& clip) {
    if (state_ == State::Waiting) heldMusic_ = &clip;
    locked([&] { mixer_.playMusic(clip); });
}

void SdlSpeakers::stopAll() {
    heldMusic_ = nullptr;
    heldCount_ = 0;
    locked([&] { mixer_.stopAll(); });
}

}  // namespace platform::sdl
