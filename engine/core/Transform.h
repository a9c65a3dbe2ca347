// Position, rotation and scale of one object, local to its parent; world values are derived
// through the parent chain, and the world matrix and rotation are kept until this transform, a
// parent's or the parent itself changes. Rotations read back as Euler degrees in [0, 360).
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markWorldStale();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        markWorldStale();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Quat::euler(degrees);
        markWorldStale();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markWorldStale();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const {
        if (worldStale_) refreshWorld();
        return worldRotation_;
    }
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    // Turns the object so that +Z points at `target` and +Y leans towards `up`.
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    Mat4 localToWorld() const {
        if (worldStale_) refreshWorld();
        return world_;
    }
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

    Object& object() const { return owner_; }
    // The world values kept are out of date for this transform and everything under it: its
    // parent changed, or it or a parent moved. Stops where they already are.
    void markWorldStale();
    // Counts the times this transform's world values went out of date: what was worked out
    // from them (a collider's shape in the world) still holds while the count is unchanged.
    std::uint32_t worldChanges() const { return worldChanges_; }

private:
    void refreshWorld() const;

    Object& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    // Once stale, every transform under this one is stale too; reading one refreshes its parents.
    mutable bool worldStale_ = true;
    std::uint32_t worldChanges_ = 0;
    mutable Mat4 world_;
    mutable Quat worldRotation_;
};

}  // namespace engine
