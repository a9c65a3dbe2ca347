// Run-time instantiation: build the template's tree detached, pose it, then hand it to its
// scene or parent, which brings it up.
#include "engine/scene/Instantiate.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

namespace {

// The template's tree with its root at this pose relative to `parent` (nullptr: the world).
std::unique_ptr<Object> buildPosed(const TemplateRef& what, Vec3 position, Quat rotation, const Object* parent) {
    TemplateLibrary* library = TemplateLibrary::current();
    assert(library && "no template library is installed");
    if (!library) return nullptr;
    std::string error;
    std::unique_ptr<Object> root = library->take(what.name, error);
    if (!root) {
        Log::error("cannot instantiate: " + error);
        return nullptr;
    }
    Transform& t = root->transform();
    if (parent) {
        t.setLocalPosition(parent->transform().inverseTransformPoint(position));
        t.setLocalRotation(parent->transform().rotation().inverse() * rotation);
    } else {
        t.setLocalPosition(position);
        t.setLocalRotation(rotation);
    }
    return root;
}

}  // namespace

Object* instantiate(const TemplateRef& what, Vec3 position, Quat rotation) {
    Scene* scene = World::current().activeScene();
    if (!scene) {
        Log::error("cannot instantiate template \"" + what.name + "\": there is no active scene");
        return nullptr;
    }
    return instantiate(what, position, rotation, *scene);
}

Object* instantiate(const TemplateRef& what, Vec3 position, Quat rotation, Scene& scene) {
    std::unique_ptr<Object> root = buildPosed(what, position, rotation, nullptr);
    return root ? &scene.addRoot(std::move(root)) : nullptr;
}

Object* instantiate(const TemplateRef& what, Vec3 position, Quat rotation, Object& parent) {
    std::unique_ptr<Object> root = buildPosed(what, position, rotation, &parent);
    return root ? &parent.addChild(std::move(root)) : nullptr;
}

}  // namespace engine
