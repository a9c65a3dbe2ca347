// Opening the sound list: every recipe read and checked, then made into its clip.
#include "engine/sound/SoundBank.h"

#include "engine/anim/AnimJson.h"
#include "engine/core/Assets.h"
#include "engine/sound/SoundSynth.h"

namespace engine {

std::unique_ptr<SoundBank> SoundBank::open(bool withSamples, std::string& error) {
    auto text = Assets::read(kFile);
    if (!text) {
        error = std::string(kFile) + " cannot be read";
        return nullptr;
    }
    auto bank = parse(*text, withSamples, error);
    if (!bank) error = std::string(kFile) + ": " + error;
    return bank;
}

std::unique_ptr<SoundBank> SoundBank::parse(std::string_view text, bool withSamples, std::string& error) {
    AnimJson reader(error);
    AnimJson::Json json;
    if (!reader.parse(text, json) || !reader.object(json, "the sound list", {"sounds"})) return nullptr;
    const AnimJson::Json* sounds = json.find("sounds");
    if (!sounds || !sounds->isObject()) {
        reader.fail("the sound list needs an object \"sounds\" of sounds by name");
        return nullptr;
    }
    auto bank = std::make_unique<SoundBank>();
    for (const AnimJson::Json::Member& sound : sounds->members()) {
        SoundRecipe recipe;
        // One bad recipe gives up the whole bank, sounds already read included.
        if (!SoundRecipe::parse(sound.key, sound.value, reader, recipe)) return nullptr;
        // Map nodes stay in place as more sounds are added, so the clip's address can be kept in
        // unmade_. The recipe is moved there only after the synthesiser has read it.
        auto placed = bank->clips_.emplace(sound.key, SoundSynth::make(recipe, withSamples)).first;
        if (!withSamples) bank->unmade_.emplace_back(&placed->second, std::move(recipe));
    }
    return bank;
}

void SoundBank::makeSamples() {
    // Only the samples are filled in, since name, length and flags were set when the bank was
    // opened. The list is then emptied, so a second call does nothing.
    for (auto& [clip, recipe] : unmade_) clip->samples = SoundSynth::make(recipe, true).samples;
    unmade_.clear();
    unmade_.shrink_to_fit();
}

const SoundClip* SoundBank::find(std::string_view name) const {
    // The map's std::less<> compares its string keys with a string_view directly, so no temporary
    // string is built.
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
