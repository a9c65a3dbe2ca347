// Scene files: a JSON list of object trees (see assets/README.md) built into a detached scene,
// ready for World::addScene. A bad file gives nullptr and a message naming the file, the
// object path and the field, a line for each mistake found (every bad field of every object);
// nothing is half-built into the world. Not the build order of
// scenes (BuildList) nor asynchronous loading (World::loadSceneAsync).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class JsonValue;
class Scene;
class TemplateLibrary;

class SceneFileLoader {
public:
    explicit SceneFileLoader(TemplateLibrary& templates) : templates_(templates) {}

    // The scene of a file in the asset folder ("scenes/level1.json").
    std::unique_ptr<Scene> loadFile(std::string_view relativePath, std::string sceneName, int buildIndex,
                                    std::string& error);
    // The scene of a file's text; `fileLabel` names it in messages.
    std::unique_ptr<Scene> loadText(std::string_view text, std::string_view fileLabel, std::string sceneName,
                                    int buildIndex, std::string& error);

private:
    std::unique_ptr<Scene> build(const JsonValue& document, const std::string& file, std::string sceneName,
                                 int buildIndex, std::string& error);

    TemplateLibrary& templates_;
};

}  // namespace engine
