// Camera choice by priority and the round trip between screen points and world rays.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/view/Camera.h"

using namespace engine;

TEST(CameraTest, TheActiveCameraWithTheHighestPriorityRenders) {
    World world;
    Scene& scene = world.createScene("s", 1);
    auto& low = scene.createObject("low").addComponent<Camera>();
    Object& highObject = scene.createObject("high");
    auto& high = highObject.addComponent<Camera>();
    high.priority = 5;
    EXPECT_EQ(Camera::main(), &high);
    // The priority stays at 5, so the choice has to pass over a camera whose object is inactive.
    highObject.setActive(false);
    EXPECT_EQ(Camera::main(), &low);
}

TEST(CameraTest, APointInFrontProjectsToTheScreenAndCastsBackThroughItself) {
    World world;
    world.screen() = {540, 960};
    Scene& scene = world.createScene("s", 1);
    Object& o = scene.createObject("cam");
    // The camera keeps its default rotation, looking along +Z. The target is then 1 to the right,
    // 1 below and 3 - (-5) = 8 ahead, which is the depth expected in `sp.z`.
    o.transform().setPosition({0, 2, -5});
    auto& cam = o.addComponent<Camera>();
    Vec3 target{1, 1, 3};
    Vec3 sp = cam.worldToScreenPoint(target);
    EXPECT_GT(sp.x, 270);  // right of centre
    // Screen y grows upward, so a point below the camera's axis has a y under half of 960.
    EXPECT_LT(sp.y, 480);  // below centre
    EXPECT_NEAR(sp.z, 8, 1e-4);
    Ray ray = cam.screenPointToRay({sp.x, sp.y});
    // The dot product is the distance along the ray to the point nearest the target, given a
    // direction of length 1. That point coincides with the target only if the ray passes through
    // it.
    Vec3 onRay = ray.origin + ray.direction * dot(target - ray.origin, ray.direction);
    EXPECT_NEAR(distance(onRay, target), 0, 1e-3);
    EXPECT_NEAR(cam.worldToScreenPoint({0, 2, 10}).x, 270, 1e-3);
}

namespace {

struct ShapeCase {
    const char* name;
    int width, height;
};

// A camera at the origin looking down +Z, and the point that lies on the right edge of its view
// on a 9:16 screen, 10 m ahead.
struct FramedCamera {
    World world;
    Camera* camera = nullptr;
    Vec3 rightEdge;

    explicit FramedCamera(bool orthographic = false) {
        Scene& scene = world.createScene("s", 1);
        camera = &scene.createObject("cam").addComponent<Camera>();
        camera->orthographic = orthographic;
        // Set before the ray is cast, because the ray depends on the screen's shape. `rightEdge`
        // then stays fixed in the world while tests change the screen.
        world.screen() = {540, 960};
        Ray edge = camera->screenPointToRay({540, 480});
        // Dividing by `direction.z` makes the advance along z exactly 10; `at(10)` would fall
        // short on a slanted ray.
        rightEdge = edge.at(10 / edge.direction.z);
    }
};

}  // namespace

TEST(CameraTest, EveryUprightShapeShowsTheWidthOfViewOfA916Screen) {
    const ShapeCase cases[] = {{"9:16", 540, 960},    {"390x844", 390, 844}, {"360x800", 360, 800},
                               {"412x915", 412, 915}, {"9:21", 540, 1260},   {"9:21 device pixels", 1080, 2520}};
    for (bool orthographic : {false, true})
        for (const ShapeCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (orthographic ? " orthographic" : " perspective"));
            FramedCamera f(orthographic);
            // Changed only after the constructor has fixed the edge point on the 9:16 screen.
            f.world.screen() = {c.width, c.height};
            Vec3 p = f.camera->worldToScreenPoint(f.rightEdge);
            // The point must still lie on the right edge, within 1% of the width: at 390 wide,
            // within 3.9 pixels of x = 390.
            EXPECT_NEAR(p.x, c.width, 0.01f * c.width);
            EXPECT_NEAR(p.y, c.height * 0.5f, 0.01f * c.height);
        }
}

TEST(CameraTest, TheSetFieldOfViewHoldsOnA916ScreenAndOnWiderOnes) {
    // Needs no world or screen, since both functions take the aspect as an argument.
    Camera camera;
    camera.fieldOfView = 62;
    for (float aspect : {9.0f / 16.0f, 3.0f / 4.0f, 1.0f, 16.0f / 9.0f}) {
        EXPECT_FLOAT_EQ(camera.verticalFieldOfViewFor(aspect), 62) << aspect;
        EXPECT_FLOAT_EQ(camera.orthographicSizeFor(aspect), camera.orthographicSize) << aspect;
    }
    // 9:21: the view grows in height by 21/16 (in tangent of the half angle).
    float grown = camera.verticalFieldOfViewFor(9.0f / 21.0f);
    // The horizontal tangent is the vertical one times the aspect, and tan(31°) × 21/16 × 9/21 =
    // tan(31°) × 9/16, so the width of view is unchanged. The full angle grows from 62 to about
    // 76.5 degrees.
    EXPECT_NEAR(std::tan(grown * kDegToRad / 2), std::tan(31 * kDegToRad) * 21 / 16, 1e-4);
}

TEST(CameraTest, OnATallScreenATapPicksWhatTheScreenPointShows) {
    FramedCamera f;
    // 390/844 is about 0.46, narrower than 9/16, so the view is widened. Projecting and casting
    // must both use the widened view, or the ray would miss the target.
    f.world.screen() = {390, 844};
    f.camera->transform().setPosition({0.5f, 1.8f, -4});
    f.camera->transform().setEulerAngles({20, 10, 0});
    for (Vec3 target : {Vec3{-1.2f, 0.4f, 3}, Vec3{1.5f, 1.1f, 2}, Vec3{0, 0, 6}}) {
        Vec3 sp = f.camera->worldToScreenPoint(target);
        // The ray leads forward from the camera, so the round trip only means something for a
        // target in front of it.
        ASSERT_GT(sp.z, 0);
        Ray ray = f.camera->screenPointToRay({sp.x, sp.y});
        Vec3 onRay = ray.at(dot(target - ray.origin, ray.direction));
        EXPECT_NEAR(distance(onRay, target), 0, 1e-3);
    }
}
