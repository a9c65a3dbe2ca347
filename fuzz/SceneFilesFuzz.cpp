// Fuzz target: the scene loader's four kinds of file. The first byte picks the kind (0 scene,
// 1 object template, 2 animation clip, 3 animator controller, by its value modulo 4); the rest
// is the file. A bad file must come back as an error, never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/scene/TemplateLibrary.h"
#include "fuzz/AssetCopy.h"
#include "fuzz/JsonMutator.h"
#include "game/GameComponents.h"

namespace {

struct Loader {
    Loader() {
        engine::registerEngineComponents(registry);
        registerGameComponents(registry);
        engine::TemplateLibrary::install(templates);
    }
    AssetCopy assets;
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{registry};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Loader loader;
    if (size == 0) return 0;
    std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    switch (data[0] % 4) {
        case 0: {
            engine::SceneFileLoader scenes(loader.templates);
            scenes.loadText(file, "scenes/Fuzzed.json", "Fuzzed", 1, error);
            break;
        }
        case 1:
            // Placed by name, as scene files and code do; the copy's other templates stay real.
            loader.assets.write("templates/fuzzed.json", file);
            loader.templates.clear();
            loader.templates.build("fuzzed", error);
            break;
        case 2: engine::AnimationClip::parse(file, error); break;
        case 3: engine::AnimatorController::parse(file, error); break;
    }
    return 0;
}

// Designer-like edits of the file after the first byte, besides libFuzzer's byte mutations.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return JsonMutator::mutate(data, size, maxSize, seed, 1);
}
