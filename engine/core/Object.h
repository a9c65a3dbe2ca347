// An object in a scene: name, tag, layer, active flag, transform, components and children.
// Objects own their components and children; everything else holds them through Ref.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class Object : public Tracked {
public:
    explicit Object(std::string name = "Object");
    ~Object() override;

    static std::unique_ptr<Object> create(std::string name = "Object") {
        return std::make_unique<Object>(std::move(name));
    }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every parent active, and part of a loaded scene.
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // --- hierarchy -------------------------------------------------------------------------
    Object* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    Object* findChild(std::string_view name) const;  // direct children only
    void makeRoomForChildren(std::size_t count) { children_.reserve(count); }
    // A descendant by a relative path such as "Hands/Left"; nullptr when absent.
    Object* findPath(std::string_view relativePath) const;
    Object& addChild(std::unique_ptr<Object> child);
    // Moves this object under `newParent` (nullptr: a root of its scene). With keepWorldPose the
    // world position, rotation and scale stay as they were.
    void setParent(Object* newParent, bool keepWorldPose = true);
    bool isDescendantOf(const Object& other) const;
    Scene* scene() const { return scene_; }
    // "/Root/Child/Grandchild": the object's path in its scene.
    std::string path() const;

    // --- components --------------------------------------------------------------------------
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* findInSubtree(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && scene_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->findInSubtree<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void findAllInSubtree(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        getComponents<T>(out);
        for (auto& ch : children_) ch->findAllInSubtree<T>(out, includeInactive);
    }
    // This object first, then each parent up to the root.
    template <class T>
    T* findInAncestors() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Marks this object and its subtree for removal at the end of the frame.
    void destroy();
    bool destroying() const { return destroying_; }

private:
    friend class World;
    friend class Scene;

    void setSceneRecursive(Scene* scene);
    std::unique_ptr<Object> detach();  // out of its parent or scene, keeping the subtree

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    Transform transform_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Object>> children_;
};

inline Transform& Component::transform() const { return object_->transform(); }

template <class T>
bool assignReference(void* ref, Object* target) {
    auto& r = *static_cast<Ref<T>*>(ref);
    if constexpr (std::is_same_v<T, Object>) {
        r = target;
        return true;
    } else {
        T* c = target ? target->getComponent<T>() : nullptr;
        r = c;
        return c != nullptr || target == nullptr;
    }
}

template <class T>
bool carriesComponent(const Object& object) {
    return object.getComponent<T>() != nullptr;
}

template <class T>
Object* referencedObject(const void* ref) {
    T* target = static_cast<const Ref<T>*>(ref)->get();
    if constexpr (std::is_same_v<T, Object>) return target;
    else
        return target ? &target->object() : nullptr;
}

template <class T>
const char* FieldVisitor::referenceTypeName() {
    if constexpr (std::is_same_v<T, Object>) return "Object";
    else if constexpr (requires { T::kTypeName; })
        return T::kTypeName.data();
    else
        return "Component";
}

}  // namespace engine
