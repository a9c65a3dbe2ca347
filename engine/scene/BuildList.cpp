// Reading and checking the build list, and building its scenes from their files.
#include "engine/scene/BuildList.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/WholeFile.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonText.h"

namespace engine {

namespace {

// Reads a list of scene names from a JSON asset, checks it in full and then builds single scenes
// by their index in that list. open hands out a list only when each entry has passed; otherwise it
// returns null and fills the error text. names_ and files_ run in parallel, so one index serves
// both. Callers can ask ready before build, which does not ask it itself.
struct BuildListFile {
    std::vector<std::string> scenes;
    void describe(FieldVisitor& f) { f("scenes", scenes); }
};

}  // namespace

std::string BuildList::fileOf(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }

std::unique_ptr<BuildList> BuildList::open(TemplateLibrary& templates, std::string& error) {
    JsonValue document;
    if (!JsonText::readAsset(kFile, document, error)) return nullptr;
    BuildListFile list;
    std::vector<PendingReference> noReferences;
    LoadErrors errors;
    FieldReadContext context{templates, noReferences, errors};
    JsonFieldReader reader(context, kFile, "");
    if (!reader.read(document, {}, [&](FieldVisitor& v) { list.describe(v); })) {
        error = errors.text();
        return nullptr;
    }

    std::string file = kFile;
    if (list.scenes.empty()) {
        error = file + ": scenes: the list is empty; it needs at least the boot scene";
        return nullptr;
    }
    // Errors are gathered over the whole list, so one run names all the bad entries; each entry
    // gets the first error that applies.
    for (std::size_t i = 0; i < list.scenes.size(); ++i) {
        const std::string& name = list.scenes[i];
        std::string where = file + ": scenes[" + std::to_string(i) + "]: \"" + name + "\": ";
        // Searches just the entries before i, so the first use of a name passes: in A, B, A only
        // scenes[2] is reported.
        if (std::find(list.scenes.begin(), list.scenes.begin() + i, name) != list.scenes.begin() + i)
            errors.add(where + "listed twice");
        else if (name.empty() || !Assets::resolve(fileOf(name)))
            errors.add(where + "not a scene name inside the asset folder");
        else if (!Assets::arriving(fileOf(name)) && !WholeFile::readable(*Assets::resolve(fileOf(name))))
            errors.add(where + fileOf(name) + " cannot be read");
    }
    if (!errors.empty()) {
        error = errors.text();
        return nullptr;
    }
    return std::unique_ptr<BuildList>(new BuildList(templates, std::move(list.scenes)));
}

BuildList::BuildList(TemplateLibrary& templates, std::vector<std::string> names)
    : loader_(templates), names_(std::move(names)) {
    for (const std::string& name : names_) files_.push_back(fileOf(name));
}

bool BuildList::ready(int buildIndex) const {
    // An index out of range counts as ready, so a caller that waits goes on to build and gets its
    // error.
    return buildIndex < 0 || buildIndex >= sceneCount() || !Assets::arriving(files_[buildIndex]);
}

std::string BuildList::sceneName(int buildIndex) const {
    assert(buildIndex >= 0 && buildIndex < sceneCount());
    // With asserts compiled out, a bad index yields an empty name instead of reading outside the
    // list.
    return buildIndex >= 0 && buildIndex < sceneCount() ? names_[buildIndex] : std::string();
}

std::unique_ptr<Scene> BuildList::build(int buildIndex, std::string& error) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        error = "scene index " + std::to_string(buildIndex) + " is not in " + kFile;
        return nullptr;
    }
    const std::string& file = files_[buildIndex];
    std::unique_ptr<Scene> scene = loader_.loadFile(file, names_[buildIndex], buildIndex, error);
    if (scene && check_) {
        // check_ answers with what the scene lacks, empty when it is accepted; a refused scene is
        // destroyed on return.
        if (std::string lacks = check_(*scene, buildIndex); !lacks.empty()) {
            error = file + ": " + lacks;
            return nullptr;
        }
    }
    return scene;
}

}  // namespace engine
