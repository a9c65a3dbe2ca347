// World values of a transform, derived through the parent chain.
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

// Asking a stale parent for its matrix or rotation refreshes it first, so the work climbs to the
// nearest ancestor that is up to date. Normalizing keeps rounding errors from growing down the
// chain.
void Transform::refreshWorld() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    Object* p = owner_.parent();
    world_ = p ? p->transform().localToWorld() * local : local;
    worldRotation_ = p ? (p->transform().rotation() * localRotation_).normalized() : localRotation_;
    worldStale_ = false;
}

void Transform::markWorldStale() {
    // Everything below a stale transform is stale already, so several moves between two reads walk
    // the subtree once and count as one change.
    if (worldStale_) return;
    worldStale_ = true;
    ++worldChanges_;
    for (std::size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().markWorldStale();
}

Vec3 Transform::position() const {
    Object* p = owner_.parent();
    return p ? p->transform().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    Object* p = owner_.parent();
    localPosition_ = p ? p->transform().inverseTransformPoint(world) : world;
    markWorldStale();
}

void Transform::setRotation(Quat world) {
    Object* p = owner_.parent();
    // World rotation is parent times local, so local is the parent's inverse times world.
    localRotation_ = p ? (p->transform().rotation().inverse() * world).normalized() : world.normalized();
    markWorldStale();
}

Vec3 Transform::lossyScale() const {
    Object* p = owner_.parent();
    return p ? engine::scale(p->transform().lossyScale(), localScale_) : localScale_;
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 f = target - position();
    // A target practically at this position gives no direction, so the rotation stays as it is.
    if (f.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(f, up));
}

}  // namespace engine
