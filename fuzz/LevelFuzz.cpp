// Fuzz target: a whole level. The first byte picks a level of the build list (its value modulo
// the number of levels); the rest replaces that level's scene file in a copy of the assets. The
// game then starts from its boot scene, as a player's would, with the autoplay bot trying to
// win, for ten seconds of game time. A scene the loader refuses must end the run cleanly.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/scene/BuildList.h"
#include "fuzz/AssetCopy.h"
#include "game/GameComponents.h"
#include "game/autoplay/Autoplay.h"

namespace {

constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 60.0f;

struct Levels {
    Levels() {
        engine::ComponentRegistry registry;
        engine::registerEngineComponents(registry);
        registerGameComponents(registry);
        engine::TemplateLibrary templates(registry);
        std::string error;
        auto list = engine::BuildList::open(templates, error);
        if (!list) std::abort();
        for (int i = 1; i < list->sceneCount(); ++i) files.push_back(engine::BuildList::fileOf(list->sceneName(i)));
        options.headless = true;
        options.assetsDir = assets.root();
        options.dataDir = assets.root() + "/../data";
        options.seed = 1;
    }
    AssetCopy assets;
    std::vector<std::string> files;  // of the level scenes, by build index from 1
    CommandLine options;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Levels levels;
    if (size == 0) return 0;
    int level = data[0] % static_cast<int>(levels.files.size());
    const std::string& file = levels.files[static_cast<std::size_t>(level)];
    levels.assets.write(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::filesystem::remove_all(*levels.options.dataDir);
    levels.options.level = level + 1;

    GameSession session;
    if (session.open(levels.options)) return 0;
    Autoplay bot(true);
    for (int frame = 0; frame < kFrames && session.failure().empty(); ++frame) {
        bot.beforeFrame(session.world());
        session.world().frame(kStep);
    }
    return 0;
}
