// A camera on an object. The camera that renders and that taps are cast from is the active,
// enabled camera with the highest priority (the first in find order on a tie).
// Screen points are pixels with the origin at the bottom-left and y up. A scene's view is framed
// for an upright 9:16 phone: a narrower screen keeps that width of view and sees more above and
// below, so nothing at the sides is cut off.
#pragma once

#include "engine/core/Object.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    // The narrowest shape whose framing is kept as is: width / height of an upright 9:16 screen.
    static constexpr float kFramedAspect = 9.0f / 16.0f;

    float fieldOfView = 60;  // vertical, degrees, on a screen of kFramedAspect or wider
    float nearClip = 0.1f;
    float farClip = 200;
    int priority = 0;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    Color background{0.93f, 0.95f, 0.98f, 1};

    void describe(FieldVisitor& f) override;

    // The camera that renders now, or nullptr when no camera is active.
    static Camera* main();

    Mat4 viewMatrix() const { return transform().worldToLocal(); }
    // The vertical field of view (degrees) and the orthographic half height used on a screen of
    // `aspect`: the set values, grown on narrower screens so the width of view stays.
    float verticalFieldOfViewFor(float aspect) const;
    float orthographicSizeFor(float aspect) const;
    // Every drawing, screen ray and screen point goes through this one projection.
    Mat4 projectionMatrix(float aspect) const;
    Mat4 viewProjection(float aspect) const { return projectionMatrix(aspect) * viewMatrix(); }

    Ray screenPointToRay(Vec2 screenPoint) const;
    // x, y in screen pixels; z the distance in front of the camera (negative: behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
