// Checking an asset folder file by file. A broken build list is reported too, and the scene
// files of the folder are then checked without it. Templates are built as a scene places
// them; their field rules are checked with the scenes that place them.
#include "app/AssetCheck.h"

#include <cstdio>
#include <vector>

#include "app/AssetFolder.h"
#include "engine/core/Scene.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneFileLoader.h"
#include "game/level/LevelScene.h"

namespace {
void print(std::FILE* to, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), to);
    std::fputc('\n', to);
}
}  // namespace

int AssetCheck::run(AssetFolder& folder) {
    std::size_t files = 0, broken = 0;
    auto report = [&](const std::string& error) {
        ++files;
        if (error.empty()) return;
        ++broken;
        print(stderr, error);
    };

    std::string error;
    std::vector<std::string> scenes;
    bool listed = false;  // the scenes are the build list's, in its order
    if (auto list = engine::BuildList::open(folder.templates(), error)) {
        listed = true;
        for (int i = 0; i < list->sceneCount(); ++i) scenes.push_back(list->sceneName(i));
    } else {
        for (std::string& name : folder.filesIn("scenes"))
            if (engine::BuildList::fileOf(name) != engine::BuildList::kFile) scenes.push_back(std::move(name));
    }
    report(error);

    engine::SceneFileLoader loader(folder.templates());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        error.clear();
        const std::string file = engine::BuildList::fileOf(scenes[i]);
        auto scene = loader.loadFile(file, scenes[i], static_cast<int>(i), error);
        if (scene && listed) {
            std::string lacks = Quorvane::Games::Managers::LevelScene::Lacks(*scene, static_cast<int>(i));
            if (!lacks.empty()) error = file + ": " + lacks;
        }
        report(error);
    }
    const std::vector<std::string> templates = folder.filesIn("templates");
    for (const std::string& name : templates) {
        error.clear();
        folder.templates().buildsAsPlaced(name, error);
        report(error);
    }

    std::string tally = std::to_string(scenes.size()) + " scenes, " + std::to_string(templates.size()) +
                        " templates and the build list checked: ";
    print(stdout,
          tally + (broken == 0 ? "every file loads"
                               : std::to_string(broken) + " of " + std::to_string(files) + " files do not load"));
    return broken == 0 ? 0 : 1;
}
