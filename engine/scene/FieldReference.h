// The designer's field reference: Markdown tables of the fields a describe() lists (field,
// type, default, rule, description), made by the same walk as the loader's and the schemas',
// so the reference never drifts from what a file may set. Not the grouping of types into
// pages nor the writing of files (the program's --reference does those).
#pragma once

#include <string>
#include <vector>

namespace engine {

class ComponentRegistry;
class LayerNames;

class FieldReference {
public:
    // One page: a `title` heading, then a section per component type with its fields' table.
    static std::string page(const std::string& title, const std::vector<std::string>& types,
                            const ComponentRegistry& registry, const LayerNames& layers);
    // The table of an object's own properties (name, tag, layer, ...).
    static std::string objectTable(const LayerNames& layers);
};

}  // namespace engine
