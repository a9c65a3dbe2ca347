// Creating components by type name.
#include "engine/core/ComponentRegistry.h"

namespace engine {

// Adding a name again replaces its earlier factory.
void ComponentRegistry::add(std::string_view typeName, Factory factory) { factories_[std::string(typeName)] = factory; }

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
    // The map's std::less<> compares the view directly, so no temporary string is built.
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    std::vector<std::string> names;
    // The map's key order gives the alphabetical order.
    for (const auto& entry : factories_) names.push_back(entry.first);
    return names;
}

}  // namespace engine
