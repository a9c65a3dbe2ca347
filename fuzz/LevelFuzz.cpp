// Fuzz target: a whole level. The first byte picks a level of the build list (its value modulo
// the number of levels); the rest replaces that level's scene file in a copy of the assets. The
// game then starts from its boot scene, as a player's would, with the autoplay bot trying to
// win, for ten seconds of game time. A scene the loader refuses must end the run cleanly.
//
// The game's components still trust their scene for the objects and components they work with,
// so by default only edits of numbers are played; any other edit is loaded (the loader must
// refuse it or build it safely) but not played. SKYHOST_FUZZ_EVERY_EDIT=1 plays every scene the
// loader accepts, to find the components' crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameApp.h"
#include "app/GameSession.h"
#include "app/StopRule.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/scene/TemplateLibrary.h"
#include "fuzz/AssetCopy.h"
#include "fuzz/JsonMutator.h"
#include "game/GameComponents.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

constexpr double kSeconds = 10;

// The document with every number replaced by one mark that no JSON text can spell: two
// documents that differ in numbers alone have the same shape.
nlohmann::json shapeOf(const engine::JsonValue& value) {
    using Kind = engine::JsonValue::Kind;
    switch (value.kind()) {
        case Kind::Null: return nullptr;
        case Kind::Boolean: return value.boolean();
        case Kind::Unsigned:
        case Kind::Signed:
        case Kind::Fraction: return nlohmann::json::binary({});
        case Kind::Text: return value.text();
        case Kind::List: {
            nlohmann::json shape = nlohmann::json::array();
            for (std::size_t i = 0; i < value.size(); ++i) shape.push_back(shapeOf(value[i]));
            return shape;
        }
        case Kind::Object: {
            nlohmann::json shape = nlohmann::json::object();
            for (const engine::JsonValue::Member& member : value.members()) shape[member.key] = shapeOf(member.value);
            return shape;
        }
    }
    return nullptr;
}

struct Levels {
    Levels() {
        engine::registerEngineComponents(registry);
        registerGameComponents(registry);
        std::string error;
        auto list = engine::BuildList::open(templates, error);
        if (!list) std::abort();
        for (int i = 1; i < list->sceneCount(); ++i) {
            files.push_back(engine::BuildList::fileOf(list->sceneName(i)));
            engine::JsonValue shipped;
            if (!engine::JsonText::readAsset(files.back(), shipped, error)) std::abort();
            shapes.push_back(shapeOf(shipped));
        }
        options.headless = true;
        options.assetsDir = assets.root();
        options.dataDir = assets.root() + "/../data";
        options.seed = 1;
        options.autoplay = "win";
        options.maxSeconds = kSeconds;
        const char* every = std::getenv("SKYHOST_FUZZ_EVERY_EDIT");
        playEveryEdit = every && std::string_view(every) == "1";
    }
    AssetCopy assets;
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{registry};
    std::vector<std::string> files;      // of the level scenes, by build index from 1
    std::vector<nlohmann::json> shapes;  // of the shipped level scenes
    CommandLine options;
    bool playEveryEdit = false;
};

void play(Levels& levels, int level) {
    std::filesystem::remove_all(*levels.options.dataDir);
    levels.options.level = level + 1;
    GameSession session;
    if (session.open(levels.options)) return;
    GameApp app(session, levels.options, StopRule::forRun(levels.options));
    platform::headless::run(app, {levels.options.step, std::nullopt});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Levels levels;
    if (size == 0) return 0;
    auto level = static_cast<std::size_t>(data[0] % levels.files.size());
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::JsonValue document;
    std::string error;
    bool numbersOnly = engine::JsonText::parse(text, document, error) && shapeOf(document) == levels.shapes[level];
    if (numbersOnly || levels.playEveryEdit) {
        levels.assets.write(levels.files[level], text);
        play(levels, static_cast<int>(level));
    } else {
        engine::SceneFileLoader loader(levels.templates);
        loader.loadText(text, levels.files[level], "Fuzzed", static_cast<int>(level) + 1, error);
    }
    return 0;
}

// Designer-like edits of the file after the first byte, besides libFuzzer's byte mutations.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return JsonMutator::mutate(data, size, maxSize, seed, 1);
}
