// Object hierarchy, activation and component attachment. Lifecycle calls go through the
// world so that they run in one place and one order.
#include "engine/core/Object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// `transform_` receives `*this` while the object is half built: by declaration order `parent_`,
// `scene_`, the components and the children are initialised after it.
Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

// Children go first, then components, then the transform; the `Tracked` base releases the handle
// last, so a Ref to this object still resolves while its parts are being destroyed.
Object::~Object() = default;

void Object::setLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    // With asserts compiled out, an out-of-range layer is pulled to the nearest end: 40 becomes
    // 31.
    layer_ = std::clamp(layer, 0, 31);
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    // A detached object has no scene, so it counts as inactive whatever its flags say.
    return scene_ && scene_->loaded();
}

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    // Read before the flag flips. Under an inactive parent both readings are false, and the world
    // is not told.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    World::objectsChanged();
    bool now = activeInHierarchy();
    if (was != now) World::current().activationChanged(*this, now);
}

Object* Object::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Object* Object::findPath(std::string_view relativePath) const {
    const Object* at = this;
    // Empty parts are skipped, so "/Hands//Left" finds the same object as "Hands/Left", and an
    // empty path gives this object itself.
    while (!relativePath.empty() && at) {
        auto slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        if (!part.empty()) at = at->findChild(part);
        if (slash == std::string_view::npos) break;
        relativePath.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

Object& Object::addChild(std::unique_ptr<Object> child) {
    assert(child && !child->parent_ && !child->scene_);
    Object& c = *child;
    c.parent_ = this;
    c.transform_.markWorldStale();
    // The parent and scene must be set before `activeInHierarchy` is asked below, as it reads
    // both.
    c.setSceneRecursive(scene_);
    children_.push_back(std::move(child));
    World::objectsChanged();
    if (c.activeInHierarchy()) World::current().activationChanged(c, true);
    return c;
}

void Object::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

// Needs a parent or a scene, since one of them holds the owning list. Sends no activation change;
// `setParent` compares the state before and after instead.
std::unique_ptr<Object> Object::detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    assert(it != list.end());
    // Ownership is taken out before the erase, which would otherwise delete this object.
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    World::objectsChanged();
    parent_ = nullptr;
    transform_.markWorldStale();
    setSceneRecursive(nullptr);
    return self;
}

bool Object::isDescendantOf(const Object& other) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void Object::setParent(Object* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    assert(!newParent || (newParent != this && !newParent->isDescendantOf(*this)));
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    assert(targetScene || newParent);
    // The world pose is read while the old parent is still linked, as `detach` cuts that link.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    Vec3 scl = transform_.lossyScale();
    bool was = activeInHierarchy();

    std::unique_ptr<Object> self = detach();
    parent_ = newParent;
    transform_.markWorldStale();
    setSceneRecursive(targetScene);
    if (newParent) newParent->children_.push_back(std::move(self));
    else
        targetScene->roots_.push_back(std::move(self));
    World::objectsChanged();

    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        Vec3 ps = newParent ? newParent->transform().lossyScale() : Vec3::one();
        // World scale 2 under a parent of scale 4 gives local 0.5. For a parent scale near zero
        // the division is skipped and the world value is used as the local one.
        auto safe = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        transform_.setLocalScale({safe(scl.x, ps.x), safe(scl.y, ps.y), safe(scl.z, ps.z)});
    }
    bool now = activeInHierarchy();
    if (was != now) World::current().activationChanged(*this, now);
}

std::string Object::path() const {
    std::string p;
    for (const Object* o = this; o; o = o->parent_) p.insert(0, "/" + o->name_);
    return p;
}

Component& Object::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    World::objectsChanged();
    if (activeInHierarchy()) World::current().componentAdded(c);
    return c;
}

// Flags the whole subtree at once, so a later `destroy` on a descendant returns early and makes no
// second request. The objects stay allocated here; removal is left to the world.
void Object::destroy() {
    if (destroying_) return;
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
    World::objectsChanged();
    if (World* w = World::currentOrNull()) w->requestDestroy(*this);
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    World::objectsChanged();
    // On an inactive or unattached component only the flag changes.
    if (object_ && object_->activeInHierarchy()) World::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

}  // namespace engine
