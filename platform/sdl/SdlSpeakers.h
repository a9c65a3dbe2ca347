// The desktop's sound: SDL2's audio device, fed by the game's own mixer from SDL's audio
// thread. Plays go to the mixer under the device's lock. A machine with no usable device
// plays silently (the trace still shows every sound); open() says why.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "engine/sound/SoundMixer.h"

namespace platform::sdl {

class SdlSpeakers final : public engine::SoundOutput {
public:
    SdlSpeakers() = default;
    ~SdlSpeakers() override;
    SdlSpeakers(const SdlSpeakers&) = delete;
    SdlSpeakers& operator=(const SdlSpeakers&) = delete;

    // Opens the default device (SDL_AUDIODRIVER chooses the driver) and starts it; false, with
    // `problem` saying why, when there is none.
    bool open(std::string& problem);

    void play(const engine::SoundClip& clip) override;
    void playMusic(const engine::SoundClip& clip) override;
    void stopAll() override;

private:
    static void fill(void* self, Uint8* stream, int bytes);
    // Runs `change` on the mixer while the audio thread is held off.
    template <class F>
    void locked(F&& change);

    engine::SoundMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform::sdl
