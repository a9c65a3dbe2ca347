// Moves its object with the finger that selected it, on a plane set in the scene: the object
// keeps the offset it had from the finger's point on the plane when the hold began.
// Needs a Selectable on the same object. A rigid body on the object is held while dragged
// (moved like a kinematic body, whatever its own flag says) and let go at rest on release.
// Runs in the touch phase, before component updates, which may still adjust the position.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class Camera;
class Selectable;

class Drag final : public Component {
    ENGINE_COMPONENT(Drag)
public:
    Vec3 planeNormal = Vec3::up();
    // The plane passes through the object's position when the hold begins; otherwise
    // through planePoint.
    bool planeThroughGrabPoint = true;
    Vec3 planePoint;

    void describe(FieldVisitor& f) override;
    bool isHolding() const { return holding_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class TouchSelection;
    // Begins the hold if needed and moves the object under the finger.
    void follow(const Selectable& selectable, const Camera& camera);
    void letGo();
    bool pointOnPlane(const Camera& camera, Vec2 screenPoint, Vec3& point) const;

    bool holding_ = false;
    Vec3 planeOrigin_;
    Vec3 grabOffset_;
};

}  // namespace engine
