// The JSON Schemas (draft 2020-12) of the asset folder's files: scene files, template files and
// the build list, made from the describe() of every registered component type and of the
// object header, so they never drift from what the loader reads. Not the loader's checks of
// references and rules that a schema cannot say (those are --check's).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ComponentRegistry;
class LayerNames;

class SceneSchema {
public:
    // Layers are written by the names of `layers` or by number.
    // scenes/<Name>.json: {"objects": [object or instance, ...]}
    static nlohmann::ordered_json sceneFile(const ComponentRegistry& registry, const LayerNames& layers);
    // templates/<name>.json: one object tree; references that the placing file may set can be null.
    static nlohmann::ordered_json templateFile(const ComponentRegistry& registry, const LayerNames& layers);
    // scenes/build.json: {"scenes": [names]}
    static nlohmann::ordered_json buildList();
};

}  // namespace engine
