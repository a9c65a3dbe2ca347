// A scene: a named set of root objects with a build index. The world loads and unloads
// scenes; a scene owns its roots and, through them, every object in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // True while the scene is part of the world (its objects can be active).
    bool loaded() const { return loaded_; }

    // Adds a root; in a loaded scene its active objects init and enable at once.
    Object& addRoot(std::unique_ptr<Object> root);
    Object& createObject(std::string name) { return addRoot(Object::create(std::move(name))); }
    std::size_t rootCount() const { return roots_.size(); }
    Object* root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // An object by its path in this scene: "/Cabin/Row1/Seat".
    Object* find(std::string_view path) const;
    // Every T on the scene's objects, inactive ones included, in the order of the roots.
    template <class T>
    void findAllPlaced(std::vector<T*>& out) const {
        for (const auto& root : roots_) root->findAllInSubtree(out, /*includeInactive*/ true);
    }

private:
    friend class World;
    friend class Object;

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
