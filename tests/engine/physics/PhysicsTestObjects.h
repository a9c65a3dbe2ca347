// Small scene pieces that the physics, selection and drag tests build their fixtures from:
// boxes and spheres with colliders, a floor, a camera looking straight down, and a component
// that writes down the trigger contacts it hears of.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/view/Camera.h"

namespace testobjects {

using namespace engine;

inline Object& box(Scene& scene, const std::string& name, Vec3 position, Vec3 size = Vec3::one()) {
    Object& o = scene.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().size = size;
    return o;
}

inline Object& sphere(Scene& scene, const std::string& name, Vec3 position, float radius = 0.5f) {
    Object& o = scene.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>().radius = radius;
    return o;
}

// A 40 x 1 x 40 slab whose top is at y = 0.
inline Object& floorSlab(Scene& scene) { return box(scene, "floor", {0, -0.5f, 0}, {40, 1, 40}); }

// Ten metres up, looking down: screen right is world +X, screen up is world +Z.
inline Camera& cameraLookingDown(Scene& scene) {
    Object& o = scene.createObject("camera");
    o.transform().setPosition({0, 10, 0});
    o.transform().setEulerAngles({90, 0, 0});
    return o.addComponent<Camera>();
}

// Writes "<own object> <- <other collider's object>" for every trigger contact it hears of.
class ContactLog : public Component {
    ENGINE_COMPONENT(ContactLog)
public:
    explicit ContactLog(std::vector<std::string>& lines) : lines_(lines) {}

protected:
    void onTriggerEnter(Collider& other) override {
        lines_.push_back(object().name() + " <- " + other.object().name());
    }

private:
    std::vector<std::string>& lines_;
};

}  // namespace testobjects
