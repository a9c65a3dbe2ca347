// Finding the scene to dump, loading it and writing it through the debug dump.
#include "app/SceneDumpCommand.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/AssetFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/WholeFile.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/SceneFileLoader.h"

namespace {

// A scene of the build list by name, when the list reads (else `error` says why) and holds it.
bool isListed(AssetFolder& folder, const std::string& name, int& buildIndex, std::string& error) {
    auto list = engine::BuildList::open(folder.templates(), error);
    for (int i = 0; list && i < list->sceneCount(); ++i)
        if (list->sceneName(i) == name) {
            buildIndex = i;
            return true;
        }
    return false;
}

}  // namespace

int SceneDumpCommand::run(AssetFolder& folder, const std::string& scene) {
    engine::SceneFileLoader loader(folder.templates());
    std::string error;
    std::unique_ptr<engine::Scene> loaded;
    int buildIndex = 0;
    if (isListed(folder, scene, buildIndex, error)) {
        loaded = loader.loadFile(engine::BuildList::fileOf(scene), scene, buildIndex, error);
    } else if (auto text = engine::WholeFile::read(scene)) {
        error.clear();  // a broken build list does not stop the dump of a file named by its path
        loaded = loader.loadText(*text, scene, std::filesystem::path(scene).stem().string(), 0, error);
    } else {
        std::fprintf(stderr, "skyhost: --dump-scene: \"%s\" is neither a scene of %s nor a file that can be read\n",
                     scene.c_str(), engine::BuildList::kFile);
        if (!error.empty()) std::fprintf(stderr, "skyhost: %s\n", error.c_str());
        return 2;
    }
    if (!loaded) {
        std::fprintf(stderr, "skyhost: %s\n", error.c_str());
        return 1;
    }
    const std::string text = engine::SceneDump::scene(*loaded, folder.templates().layerNames(error)).dump(2) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
