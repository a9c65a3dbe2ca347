// The sound front: names to clips, the trace line of each sound played, the mute.
#include "engine/sound/Sound.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/settings/Settings.h"

namespace engine {

namespace {
Sound* installed = nullptr;
}  // namespace

Sound::~Sound() {
    if (output_) output_->stopAll();
}

Sound& Sound::current() {
    static Sound silent;
    return installed ? *installed : silent;
}

void Sound::install(Sound* sound) { installed = sound; }

const SoundClip* Sound::clip(std::string_view name) {
    if (!bank_ || name.empty()) return nullptr;
    if (const SoundClip* found = bank_->find(name)) return found;
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        Log::warning("there is no sound \"" + std::string(name) + "\" in " + SoundBank::kFile);
    }
    return nullptr;
}

void Sound::play(std::string_view name) {
    // The name is looked up before the mute is checked, so an unknown sound is reported even in a
    // muted game.
    const SoundClip* found = clip(name);
    if (!found || muted_) return;
    Trace::emit("sound", {{"name", found->name}});
    if (output_) output_->play(*found);
}

void Sound::playMusic(std::string_view name) {
    const SoundClip* found = clip(name);
    if (!found || found == music_) return;
    // Remembered even while muted, so that setMuted(false) knows what to start.
    music_ = found;
    if (!muted_) startMusic();
}

void Sound::startMusic() {
    Trace::emit("sound", {{"name", music_->name}});
    if (output_) output_->playMusic(*music_);
}

void Sound::setMuted(bool muted) {
    // Setting the state it already has must end here, or it would write the settings again and
    // start the music a second time.
    if (muted == muted_) return;
    muted_ = muted;
    if (settings_) settings_->set(muteKey_, muted ? 1 : 0);
    if (muted && output_) output_->stopAll();
    if (!muted && music_) startMusic();
}

void Sound::keepMuteIn(Settings& settings, std::string key) {
    // Set directly, not through setMuted(): the value just read is not written back, and nothing
    // already playing is stopped. Any stored value but 0 counts as muted.
    muted_ = settings.get(key, 0) != 0;
    settings_ = &settings;
    muteKey_ = std::move(key);
}

}  // namespace engine
