// Camera choice by priority, projection and the screen <-> world conversions.
#include "engine/view/Camera.h"

#include "engine/core/World.h"

namespace engine {

void Camera::describe(FieldVisitor& f) {
    f("fieldOfView", fieldOfView,
      "vertical, in degrees, on a screen of 9:16 or wider; narrower screens keep the width of view");
    f("nearClip", nearClip, "the nearest distance drawn, metres");
    f("farClip", farClip, "the farthest distance drawn, metres");
    f("priority", priority, "the camera with the highest priority among the active ones draws the scene");
    f("orthographic", orthographic, "on: no perspective; orthographicSize sets the view");
    f("orthographicSize", orthographicSize, "half the view's height in world units (orthographic only)");
    f("background", background, "the colour behind everything");
}

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison keeps the earlier camera on a tie: priorities 0, 5, 5 choose the
    // second.
    for (Camera* cam : World::current().findAllRemembered<Camera>())
        if (cam->enabled() && (!best || cam->priority > best->priority)) best = cam;
    return best;
}

namespace {
// How much taller the view gets so that a screen of `aspect` is as wide as the framed one.
float heightGrowth(float aspect) {
    // An aspect of 0.45 against the framed 0.5625 gives 1.25. Wider screens, and an aspect of zero
    // or less, give exactly 1.
    return aspect > 0 && aspect < Camera::kFramedAspect ? Camera::kFramedAspect / aspect : 1.0f;
}
}  // namespace

// View height grows with the tangent of the half angle, not with the angle, so the growth is
// applied there: 60 degrees at aspect 0.45 becomes about 71.6, not 75.
float Camera::verticalFieldOfViewFor(float aspect) const {
    float growth = heightGrowth(aspect);
    // Returns the set value untouched, without the rounding of a trip through tan and atan.
    if (growth == 1.0f) return fieldOfView;
    float halfHeight = std::tan(fieldOfView * kDegToRad * 0.5f) * growth;
    return 2.0f * std::atan(halfHeight) / kDegToRad;
}

float Camera::orthographicSizeFor(float aspect) const { return orthographicSize * heightGrowth(aspect); }

Mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        // A size of 5 at aspect 0.45 becomes 6.25, and the half width 6.25 * 0.45 = 2.8125 equals
        // that of the framed screen, 5 * 0.5625.
        float half = orthographicSizeFor(aspect);
        return Mat4::orthographic(-half * aspect, half * aspect, -half, half, nearClip, farClip);
    }
    return Mat4::perspective(verticalFieldOfViewFor(aspect), aspect, nearClip, farClip);
}

namespace {
float aspectOf(const Screen& s) { return s.height > 0 ? static_cast<float>(s.width) / s.height : 1.0f; }
}  // namespace

Ray Camera::screenPointToRay(Vec2 p) const {
    const Screen& s = World::current().screen();
    // Maps pixels 0..width to -1..1: x = 270 on a screen 1080 wide gives -0.5.
    float nx = 2.0f * p.x / s.width - 1.0f;
    float ny = 2.0f * p.y / s.height - 1.0f;
    Mat4 inv = viewProjection(aspectOf(s)).inverse();
    // Unprojecting a point on the near and one on the far plane serves both projections. The ray
    // therefore starts on the near plane, not at the camera, and distances along it count from
    // there.
    Vec3 nearPoint = inv.transformPoint({nx, ny, -1});
    Vec3 farPoint = inv.transformPoint({nx, ny, 1});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Screen& s = World::current().screen();
    Vec4 clip = viewProjection(aspectOf(s)) * Vec4{world.x, world.y, world.z, 1};
    // Taken from view space because clip.w holds no distance under an orthographic projection.
    float depth = viewMatrix().transformPoint(world).z;
    // A point in the plane of a perspective camera has no screen position; this avoids dividing by
    // zero. Behind that plane w changes sign and x and y come out mirrored, so check z before
    // using them.
    if (std::fabs(clip.w) < 1e-12f) return {0, 0, depth};
    float nx = clip.x / clip.w, ny = clip.y / clip.w;
    return {(nx + 1) * 0.5f * s.width, (ny + 1) * 0.5f * s.height, depth};
}

}  // namespace engine
