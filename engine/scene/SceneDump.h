// The debug dump: components, object trees and scenes written out as scene-file JSON (plain
// objects only; instances appear expanded), for tests and for looking at a running scene.
// Not a save format: loading a dump gives back the same fields, not the same template links.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class LayerNames;
class Object;
class Scene;

class SceneDump {
public:
    // Layers are written by the names in `layers`; without them, by number.
    // {"type": "Seat", "enabled": true, ...every field}
    static nlohmann::ordered_json component(Component& component, const LayerNames* layers = nullptr);
    // {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"}
    static nlohmann::ordered_json object(Object& object, const LayerNames* layers = nullptr);
    // {"objects": [...]}
    static nlohmann::ordered_json scene(const Scene& scene, const LayerNames* layers = nullptr);
};

}  // namespace engine
