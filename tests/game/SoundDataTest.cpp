// The game's sound data: the real sound list opens with every sound audible and within range,
// every sound that a scene, template or animation file names is in the list, and every sound of
// the list is named somewhere (none is made for nothing).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Assets.h"
#include "engine/sound/SoundBank.h"

namespace {

const std::string kAssets = SKYHOST_SOURCE_DIR "/assets";
// The fields of scene, template and animation files that name a sound.
const std::set<std::string> kSoundFields = {"clickSound", "selectSound",    "deselectSound", "releaseSound",
                                            "sound",      "deliveredSound", "refusedSound"};

void collectSoundNames(const nlohmann::json& value, const std::string& file,
                       std::multimap<std::string, std::string>& out) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (kSoundFields.count(it.key()) && it.value().is_string())
                out.emplace(it.value().get<std::string>(), file);
            collectSoundNames(it.value(), file, out);
        }
    } else if (value.is_array()) {
        for (const auto& element : value) collectSoundNames(element, file, out);
    }
}

// Every sound name in the asset folder's files, with the file that names it.
std::multimap<std::string, std::string> soundsNamedInData() {
    std::multimap<std::string, std::string> named;
    for (const char* folder : {"scenes", "templates", "anim"})
        for (const auto& entry : std::filesystem::directory_iterator(kAssets + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            collectSoundNames(nlohmann::json::parse(in), entry.path().filename().string(), named);
        }
    return named;
}

}  // namespace

TEST(SoundDataTest, TheSoundListOpensWithEverySoundAudibleAndInRange) {
    engine::Assets::setRoot(kAssets);
    std::string error;
    auto bank = engine::SoundBank::open(true, error);
    ASSERT_TRUE(bank) << error;
    for (const auto& [name, clip] : bank->clips()) {
        SCOPED_TRACE(name);
        float peak = 0;
        for (float s : clip.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(clip.seconds, clip.loops ? 10.0f : 1.5f) << "effects are short; the music loop is short too";
    }
    ASSERT_TRUE(bank->find("music"));
    EXPECT_TRUE(bank->find("music")->loops);
    EXPECT_TRUE(bank->find("success")->ducksMusic);
    EXPECT_TRUE(bank->find("fail")->ducksMusic);
}

TEST(SoundDataTest, EverySoundTheDataNamesIsInTheListAndEveryListedSoundIsNamed) {
    engine::Assets::setRoot(kAssets);
    std::string error;
    auto bank = engine::SoundBank::open(false, error);
    ASSERT_TRUE(bank) << error;
    auto named = soundsNamedInData();
    for (const auto& [sound, file] : named) EXPECT_TRUE(bank->find(sound)) << file << " names \"" << sound << "\"";
    for (const auto& [sound, clip] : bank->clips()) EXPECT_TRUE(named.count(sound)) << sound << " is never played";
}
