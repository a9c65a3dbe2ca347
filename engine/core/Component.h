// Base of every behaviour attached to an object: lifecycle hooks, fields, own enabled flag.
// The world calls the hooks; game code overrides them and never calls them itself.
#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class Transform;
class Collider;

// Every concrete component names itself once; the name is its type in scene files.
// It also tells whether the class, or a base between it and Component, has an update of its
// own, so the frame's update walk passes over the many components that have none.
#define ENGINE_COMPONENT(Class)                                                              \
public:                                                                                      \
    static constexpr std::string_view kTypeName = #Class;                                    \
    std::string_view typeName() const override { return kTypeName; }                         \
                                                                                             \
protected:                                                                                   \
    bool updatesEachFrame() const override {                                                 \
        return !std::is_same_v<decltype(&Class::onUpdate), void (::engine::Component::*)()>; \
    }                                                                                        \
                                                                                             \
private:

class Component : public Tracked {
public:
    ~Component() override = default;

    virtual std::string_view typeName() const = 0;
    // Lists the fields a scene file may set. The base has none.
    virtual void describe(FieldVisitor&) {}

    Object& object() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy of a loaded scene.
    bool isActiveAndEnabled() const;

    bool initialised() const { return initialised_; }
    bool started() const { return started_; }
    bool enabledNow() const { return enabledNow_; }

    // Runs an operation by name for scene data (clip events, listeners set in a scene file).
    // Returns false when this component has no operation of that name.
    virtual bool call(std::string_view operation) {
        (void)operation;
        return false;
    }

protected:
    friend class World;
    friend class Object;
    friend struct ComponentHooks;

    // Once, when the scene file holding it is added to the world, active or not: for reading in
    // what it will need later, so nothing is read from disk in the middle of play. No behaviour.
    virtual void onSceneLoaded() {}
    virtual void onInit() {}     // once, when its object is first active in a loaded scene
    virtual void onEnable() {}   // each time it becomes active and enabled
    virtual void onDisable() {}  // each time it stops being active and enabled, and on unload
    virtual void onStart() {}    // once, before its first update
    virtual void onUpdate() {}   // every frame while active and enabled
    // False when onUpdate is the empty one above (ENGINE_COMPONENT answers for each class).
    virtual bool updatesEachFrame() const { return true; }
    virtual void onTriggerEnter(Collider&) {}  // a trigger contact with another collider began
    virtual void onDestroy() {}                // once, before it is freed

private:
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool initialised_ = false;
    bool started_ = false;
    bool enabledNow_ = false;  // onEnable ran and onDisable has not yet
};

// How engine systems (physics contacts, for one) deliver a hook without being friends of
// every component.
struct ComponentHooks {
    static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
    static void sceneLoaded(Component& c) { c.onSceneLoaded(); }
};

}  // namespace engine
