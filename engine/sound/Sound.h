// The sound service the game plays through: sounds and background music by name, and the
// player's mute, kept in the stored settings. Every sound that plays is a trace line
// ("sound" with its name), so headless runs show what a player would hear and when; a
// platform's output (SoundOutput) makes it heard. Nothing plays while muted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/SoundBank.h"
#include "engine/sound/SoundOutput.h"

namespace engine {

class Settings;

class Sound {
public:
    // Plays the sounds of `bank` (not owned) on `output` (not owned; nullptr: trace only).
    Sound(const SoundBank& bank, SoundOutput* output) : bank_(&bank), output_(output) {}
    // Silences the device, which may outlive the sounds it was playing.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void play(std::string_view name);
    // Starts `name` as the background music (again after an unmute); the same music goes on.
    void playMusic(std::string_view name);

    bool muted() const { return muted_; }
    void setMuted(bool muted);
    // Reads the mute from `settings` under `key` now and writes it there on every change.
    void keepMuteIn(Settings& settings, std::string key);

    // The installed service; one with no sounds, which plays nothing, until one is installed.
    static Sound& current();
    static void install(Sound* sound);  // not owned; nullptr restores the silent one

private:
    Sound() = default;
    // The clip of `name`; an unknown name is reported once and plays nothing.
    const SoundClip* clip(std::string_view name);
    void startMusic();

    const SoundBank* bank_ = nullptr;
    SoundOutput* output_ = nullptr;
    bool muted_ = false;
    const SoundClip* music_ = nullptr;
    Settings* settings_ = nullptr;
    std::string muteKey_;
    std::vector<std::string> reported_;
};

}  // namespace engine
