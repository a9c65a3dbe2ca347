// Whole-file schemas: objects, template instances and components as shared definitions; a
// component's fields are picked by its "type", so an editor checks and completes each one.
#include "engine/scene/SceneSchema.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LayerNames.h"
#include "engine/scene/FieldSchema.h"
#include "engine/scene/ObjectHeader.h"

namespace engine {

using nlohmann::ordered_json;

namespace {

// Assembles JSON Schema documents for scene files, template files and the build list. The first
// two share definitions(), which fills "$defs" with the node, object, instance, component and
// layer shapes plus one entry for each registered type. These entries point at each other by
// "$ref", which lets a schema of fixed size describe trees of varying depth. Fields and their
// limits come from running describe() on default-made components and a default header.
constexpr const char* kDraft = "https://json-schema.org/draft/2020-12/schema";

// Creates a throwaway component just to visit its fields; type must be one the registry can
// create, as the result is used unchecked. The "type" key is put ahead of the fields, and
// "required" is rebuilt the same way: a generated list of ["seat"] becomes ["type", "seat"].
ordered_json componentOf(const ComponentRegistry& registry, const std::string& type, bool requireRuled,
                         const LayerNames& layers) {
    std::unique_ptr<Component> component = registry.create(type);
    ordered_json fields = FieldSchema::of(
        [&](FieldVisitor& v) {
            bool enabled = component->enabled();
            v("enabled", enabled, "false places the component disabled");
            component->describe(v);
        },
        requireRuled, &layers);
    ordered_json properties = {{"type", {{"const", type}}}};
    properties.update(fields["properties"]);
    fields["properties"] = std::move(properties);
    ordered_json required = {"type"};
    if (fields.contains("required"))
        required.insert(required.end(), fields["required"].begin(), fields["required"].end());
    fields["required"] = std::move(required);
    return fields;
}

// An object's own properties (name, tag, layer, ...), with the limits the loader puts on them.
ordered_json headerProperties(const LayerNames& layers) {
    ObjectHeader header;
    // Only the "properties" part is kept, so a "required" list in the generated schema would not
    // carry over to objects or instances.
    ordered_json properties = FieldSchema::of([&](FieldVisitor& v) { header.describe(v); }, false,
                                              &layers)["properties"];
    properties["name"]["pattern"] = "^[^/]*$";
    return properties;
}

// A layer by a name of the layer file or by number; a mask as its number or a list of layers.
void addLayers(ordered_json& defs, const LayerNames& layers) {
    ordered_json names = ordered_json::array();
    for (int i = 0; i < LayerNames::kCount; ++i)
        if (!layers.nameOf(i).empty()) names.push_back(layers.nameOf(i));
    ordered_json number = {{"type", "integer"}, {"minimum", 0}, {"maximum", LayerNames::kCount - 1}};
    // An enum without entries would match nothing, so with no named layers the definition is the
    // plain number.
    defs["layer"] = names.empty() ? number : ordered_json{{"anyOf", {{{"enum", names}}, number}}};
    defs["layerMask"] = {
        {"anyOf", {{{"type", "array"}, {"items", {{"$ref", "#/$defs/layer"}}}}, {{"type", "integer"}}}}};
}

ordered_json definitions(const ComponentRegistry& registry, bool requireRuled, const LayerNames& layers) {
    ordered_json defs = ordered_json::object();
    const std::vector<std::string> types = registry.typeNames();

    ordered_json object = {{"type", "object"},
                           {"properties", headerProperties(layers)},
                           {"additionalProperties", false}};
    object["properties"]["components"] = {{"type", "array"},
                                          {"items", {{"$ref", "#/$defs/component"}}},
                                          {"description", "the object's components, in order"}};
    object["properties"]["children"] = {{"type", "array"},
                                        {"items", {{"$ref", "#/$defs/node"}}},
                                        {"description",
                                         "the object's children (objects or template instances), in order"}};
    ordered_json instance = {{"type", "object"}, {"properties", ordered_json::object()}};
    instance["properties"]["instance"] = {{"type", "string"},
                                          {"description", "the template placed here: templates/<name>.json"}};
    instance["properties"].update(headerProperties(layers));
    // These names must match the keys of ObjectHeader::describe. A field added there but not here
    // would keep its default in instances, and a name describe lacks would be created as null, on
    // which erase throws.
    for (const char* own : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
        instance["properties"][own].erase("default");  // an instance keeps its template's values
    // Only the keys are checked, not the values. "Door/Left/Hinge.angle" matches as two path
    // steps, a component and a field; "angle" alone fails because at least one dotted part is
    // needed.
    instance["properties"]["set"] = {
        {"type", "object"},
        {"propertyNames", {{"pattern", "^([^/]+/)*[^/.]+(\\.[^.]+)+$"}}},
        {"description", "fields of the template's components: \"Component.field\" or \"Child/Path/Component.field\""}};
    instance["required"] = {"instance"};
    // This also refuses "components" and "children" beside "instance".
    instance["additionalProperties"] = false;

    // The mere presence of "instance" picks the branch, whatever its value, so mistakes are
    // reported against one shape instead of both. A node that is not an object falls to the else
    // branch and is refused there by its type.
    defs["node"] = {{"if", {{"type", "object"}, {"properties", {{"instance", true}}}, {"required", {"instance"}}}},
                    {"then", {{"$ref", "#/$defs/instance"}}},
                    {"else", {{"$ref", "#/$defs/object"}}}};
    defs["object"] = std::move(object);
    defs["instance"] = std::move(instance);

    ordered_json component = {{"type", "object"},
                              {"properties", {{"type", {{"enum", types}, {"description", "the component's type"}}}}},
                              {"required", {"type"}},
                              {"allOf", ordered_json::array()}};
    // Each type gets its own condition. For a component of type "Seat" only the "Seat" condition
    // holds, and the others, having no else, add nothing.
    for (const std::string& type : types)
        component["allOf"].push_back(
            {{"if", {{"properties", {{"type", {{"const", type}}}}}}}, {"then", {{"$ref", "#/$defs/" + type}}}});
    defs["component"] = std::move(component);
    addLayers(defs, layers);
    // Type names share "$defs" with the fixed entries and are written last, so no component type
    // may be called node, object, instance, component, layer or layerMask: it would replace that
    // entry.
    for (const std::string& type : types) defs[type] = componentOf(registry, type, requireRuled, layers);
    return defs;
}

}  // namespace

// "objects" is not listed as required, in line with SceneFileLoader, which reads a file without it
// as an empty scene.
ordered_json SceneSchema::sceneFile(const ComponentRegistry& registry, const LayerNames& layers) {
    return {{"$schema", kDraft},
            {"title", "skyhost scene file"},
            {"type", "object"},
            {"properties",
             {{"objects",
               {{"type", "array"}, {"items", {{"$ref", "#/$defs/node"}}}, {"description", "the root objects"}}}}},
            {"additionalProperties", false},
            {"$defs", definitions(registry, true, layers)}};
}

// The root refers straight to "node", so a template file may itself be an instance of another
// template with overrides.
ordered_json SceneSchema::templateFile(const ComponentRegistry& registry, const LayerNames& layers) {
    return {{"$schema", kDraft},
            {"title", "skyhost object template"},
            {"$ref", "#/$defs/node"},
            {"$defs", definitions(registry, false, layers)}};
}

ordered_json SceneSchema::buildList() {
    return {{"$schema", kDraft},
            {"title", "skyhost build list"},
            {"type", "object"},
            {"properties",
             {{"scenes",
               {{"type", "array"},
                {"items", {{"type", "string"}, {"minLength", 1}}},
                {"minItems", 1},
                {"uniqueItems", true},
                {"description", "scene names in build order (scenes/<Name>.json); the first is the boot scene"}}}}},
            {"required", {"scenes"}},
            {"additionalProperties", false}};
}

}  // namespace engine
