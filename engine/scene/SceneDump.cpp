// Dumping through the same field lists the loader reads, so a dump loads back as it was.
#include "engine/scene/SceneDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/ObjectHeader.h"

namespace engine {

using nlohmann::ordered_json;

ordered_json SceneDump::component(Component& component) {
    // ordered_json keeps insertion order, so "type" stays ahead of the fields the writer adds.
    ordered_json out = {{"type", std::string(component.typeName())}};
    bool enabled = component.enabled();
    JsonFieldWriter writer(out);
    writer("enabled", enabled);
    component.describe(writer);
    return out;
}

// "components" and "children" are left out when empty, which the loader accepts as having none.
ordered_json SceneDump::object(Object& object) {
    ordered_json out = ordered_json::object();
    ObjectHeader header = ObjectHeader::of(object);
    JsonFieldWriter writer(out);
    header.describe(writer);
    if (!object.components().empty()) {
        // This reference points into `out`, so no key may be added to `out` while the list is
        // being filled.
        ordered_json& list = out["components"] = ordered_json::array();
        for (auto& c : object.components()) list.push_back(component(*c));
    }
    if (object.childCount() > 0) {
        ordered_json& list = out["children"] = ordered_json::array();
        // The parameter hides the method's name here, hence the qualified call for the recursion.
        for (std::size_t i = 0; i < object.childCount(); ++i) list.push_back(SceneDump::object(*object.child(i)));
    }
    return out;
}

ordered_json SceneDump::scene(const Scene& scene) {
    ordered_json roots = ordered_json::array();
    for (auto& r : scene.roots()) roots.push_back(object(*r));
    return {{"objects", roots}};
}

}  // namespace engine
