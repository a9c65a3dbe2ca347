// Component types by their scene-file name, so that a scene file can create them. Each layer
// registers its types in one list: registerEngineComponents here, the game's in game/.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    template <class T>
    void add() {
        add(T::kTypeName, [] { return std::unique_ptr<Component>(new T()); });
    }
    // One body for every type, so a long list of types costs a call each.
    void add(std::string_view typeName, Factory factory);
    // A new component of the named type, or nullptr when no such type is registered.
    std::unique_ptr<Component> create(std::string_view typeName) const;
    bool has(std::string_view typeName) const { return factories_.count(std::string(typeName)) > 0; }
    // Every registered type name, in alphabetical order.
    std::vector<std::string> typeNames() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// The engine's own list of component types.
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
