// Opening SDL's audio device and the callback that pulls the mixer's samples.
#include "platform/sdl/SdlSpeakers.h"

namespace platform::sdl {

SdlSpeakers::~SdlSpeakers() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSpeakers::open(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("the audio system cannot start (") + SDL_GetError() + ")";
        return false;
    }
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
        problem = std::string("no audio device opens (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSpeakers::fill(void* self, Uint8* stream, int bytes) {
    auto* speakers = static_cast<SdlSpeakers*>(self);
    speakers->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

template <class F>
void SdlSpeakers::locked(F&& change) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    change();
    SDL_UnlockAudioDevice(device_);
}

void SdlSpeakers::play(const engine::SoundClip& clip) {
    locked([&] { mixer_.play(clip); });
}

void SdlSpeakers::playMusic(const engine::SoundClip& clip) {
    locked([&] { mixer_.playMusic(clip); });
}

void SdlSpeakers::stopAll() {
    locked([&] { mixer_.stopAll(); });
}

}  // namespace platform::sdl
