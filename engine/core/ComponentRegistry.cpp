// Creating components by type name.
#include "engine/core/ComponentRegistry.h"

namespace engine {

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

}  // namespace engine
