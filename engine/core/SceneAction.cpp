// Dispatch of scene-set operations through Component::call.
#include "engine/core/SceneAction.h"

#include "engine/core/Log.h"

namespace engine {

// Offers the operation to the target's components in list order until one accepts it by returning
// true. A gone target, an unmatched type name and a refusal all end in the same warning.
bool SceneAction::invoke() const {
    Object* o = target.get();
    if (o) {
        for (auto& c : o->components()) {
            if (!component.empty() && c->typeName() != component) continue;
            if (c->call(operation)) return true;
        }
    }
    Log::warning("no operation \"" + operation + "\" on " + (o ? o->path() : std::string("a missing object")) +
                 (component.empty() ? "" : " (" + component + ")"));
    return false;
}

}  // namespace engine
