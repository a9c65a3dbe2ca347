// The scenes of the game in build order, from scenes/build.json in the asset folder; index 0 is
// the boot scene. The world builds scenes through it by index. Not the loading itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneLoading.h"
#include "engine/scene/SceneFileLoader.h"

namespace engine {

class BuildList final : public SceneSource {
public:
    static constexpr const char* kFile = "scenes/build.json";

    // Reads the build list; nullptr with `error` when it is missing, malformed, lists no level
    // scene after the boot scene, names a scene twice or names a scene whose file cannot be read
    // (but one still arriving: see Assets::expectLater).
    static std::unique_ptr<BuildList> open(TemplateLibrary& templates, std::string& error);
    // "scenes/<name>.json": the file of a listed scene, relative to the asset folder.
    static std::string fileOf(const std::string& sceneName);

    // What a listed scene must hold beyond loading, said by the game: a message without the file
    // (e.g. "no object holds a LevelKind, ...") when the scene at `buildIndex` lacks it, else "".
    using SceneCheck = std::string (*)(const Scene& scene, int buildIndex);
    void setSceneCheck(SceneCheck check) { check_ = check; }

    int sceneCount() const override { return static_cast<int>(names_.size()); }
    std::string sceneName(int buildIndex) const override;
    bool ready(int buildIndex) const override;
    std::unique_ptr<Scene> build(int buildIndex, std::string& error) override;

private:
    BuildList(TemplateLibrary& templates, std::vector<std::string> names);

    SceneFileLoader loader_;
    std::vector<std::string> names_;
    std::vector<std::string> files_;  // fileOf each name
    SceneCheck check_ = nullptr;
};

}  // namespace engine
