// Every sound of the game by name, made from the recipes of one file of the asset folder
// (`sounds/sounds.json`, format in assets/sounds/README.md) when the bank is opened, or later,
// once the player sees the game (a window's first frame does not wait for them). Looking a sound
// up by name allocates nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/SoundClip.h"
#include "engine/sound/SoundRecipe.h"

namespace engine {

class SoundBank {
public:
    static constexpr const char* kFile = "sounds/sounds.json";

    // The sounds of the asset folder's list, with samples when `withSamples` (a device will
    // play them); nullptr with `error` naming the file and the sound at fault.
    static std::unique_ptr<SoundBank> open(bool withSamples, std::string& error);
    // The same from the text of a list, for tests.
    static std::unique_ptr<SoundBank> parse(std::string_view text, bool withSamples, std::string& error);

    // Makes the samples of every clip opened without them (a device opened after the bank); the
    // clips stay where they are, so what already points at one plays it.
    void makeSamples();

    const SoundClip* find(std::string_view name) const;
    const std::map<std::string, SoundClip, std::less<>>& clips() const { return clips_; }

private:
    std::map<std::string, SoundClip, std::less<>> clips_;
    // What each clip without samples is made from, kept until `makeSamples`.
    std::vector<std::pair<SoundClip*, SoundRecipe>> unmade_;
};

}  // namespace engine
