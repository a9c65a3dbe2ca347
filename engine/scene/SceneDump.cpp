// Dumping through the same field lists the loader reads, so a dump loads back as it was.
#include "engine/scene/SceneDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/ObjectHeader.h"

namespace engine {

using nlohmann::ordered_json;

// Turns running components, object trees and scenes into ordered JSON by letting describe() feed a
// JsonFieldWriter bound to the output object. A scene is dumped root by root, and an object dumps
// its header, then its components, then its children by recursion, so the keys follow the order in
// which the fields are visited.
ordered_json SceneDump::component(Component& component, const LayerNames* layers) {
    ordered_json out = {{"type", std::string(component.typeName())}};
    bool enabled = component.enabled();
    JsonFieldWriter writer(out, layers);
    writer("enabled", enabled);
    component.describe(writer);
    return out;
}

ordered_json SceneDump::object(Object& object, const LayerNames* layers) {
    ordered_json out = ordered_json::object();
    ObjectHeader header = ObjectHeader::of(object);
    JsonFieldWriter writer(out, layers);
    header.describe(writer);
    if (!object.components().empty()) {
        // The reference points into out, so out must gain no further key while the loop fills the
        // list.
        ordered_json& list = out["components"] = ordered_json::array();
        for (auto& c : object.components()) list.push_back(component(*c, layers));
    }
    if (object.childCount() > 0) {
        ordered_json& list = out["children"] = ordered_json::array();
        for (std::size_t i = 0; i < object.childCount(); ++i)
            list.push_back(SceneDump::object(*object.child(i), layers));
    }
    return out;
}

ordered_json SceneDump::scene(const Scene& scene, const LayerNames* layers) {
    ordered_json roots = ordered_json::array();
    for (auto& r : scene.roots()) roots.push_back(object(*r, layers));
    return {{"objects", roots}};
}

}  // namespace engine
