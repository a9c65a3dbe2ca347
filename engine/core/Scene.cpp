// Scene roots and lookup by path.
#include "engine/core/Scene.h"

#include <cassert>

#include "engine/core/World.h"

namespace engine {

// Holds the root objects and resolves paths from them. A new root's whole subtree gets its scene
// pointer before the world hears of it, since activity depends on that pointer.
Scene::~Scene() = default;

Object& Scene::addRoot(std::unique_ptr<Object> root) {
    assert(root && !root->parent() && !root->scene());
    Object& r = *root;
    r.setSceneRecursive(this);
    roots_.push_back(std::move(root));
    World::objectsChanged();
    if (r.activeInHierarchy()) World::current().activationChanged(r, true);
    return r;
}

Object* Scene::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a miss under one moves on to the next.
        if (Object* o = r->findPath(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

}  // namespace engine
