// The desktop's sound: SDL2's audio device, fed by the game's own mixer from SDL's audio
// thread. The device is opened once the player sees the game, so the first frame never waits
// for it; what the game asks to hear before then is held and starts with the device. Plays go
// to the mixer under the device's lock. A machine with no usable device plays silently (the
// trace still shows every sound); open() says why.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <string>

#include "engine/sound/SoundMixer.h"

namespace platform::sdl {

class SdlSpeakers final : public engine::SoundOutput {
public:
    SdlSpeakers() = default;
    ~SdlSpeakers() override;
    SdlSpeakers(const SdlSpeakers&) = delete;
    SdlSpeakers& operator=(const SdlSpeakers&) = delete;

    // Opens the default device (SDL_AUDIODRIVER chooses the driver), not yet playing; false,
    // with `problem` saying why, when there is none, and what was held is let go.
    bool open(std::string& problem);
    // Starts the open device with what was asked for while it was closed, each from its start.
    // The clips must have their samples by now.
    void start();

    void play(const engine::SoundClip& clip) override;
    void playMusic(const engine::SoundClip& clip) override;
    void stopAll() override;

private:
    enum class State { Waiting, Playing, Silent };

    // No device: nothing held or asked for from now on is played. Returns false, for open().
    bool silent();
    static void fill(void* self, Uint8* stream, int bytes);
    // Runs `change` on the mixer while the audio thread is held off.
    template <class F>
    void locked(F&& change);

    engine::SoundMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool audioStarted_ = false;  // SDL's audio subsystem, stopped with the speakers
    State state_ = State::Waiting;
    // Asked for before the device started: the music and the latest sounds, as many as voices.
    const engine::SoundClip* heldMusic_ = nullptr;
    std::array<const engine::SoundClip*, engine::SoundMixer::kVoices> held_{};
    std::size_t heldCount_ = 0;
};

}  // namespace platform::sdl
