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
    // Raised after both cameras exist, so main() must compare the priorities as they stand when it
    // is asked.
    high.priority = 5;
    EXPECT_EQ(Camera::main(), &high);
    highObject.setActive(false);
    EXPECT_EQ(Camera::main(), &low);
}

TEST(CameraTest, APointInFrontProjectsToTheScreenAndCastsBackThroughItself) {
    World world;
    world.screen() = {540, 960};
    Scene& scene = world.createScene("s", 1);
    Object& o = scene.createObject("cam");
    o.transform().setPosition({0, 2, -5});
    auto& cam = o.addComponent<Camera>();
    Vec3 target{1, 1, 3};
    Vec3 sp = cam.worldToScreenPoint(target);
    EXPECT_GT(sp.x, 270);  // right of centre
    EXPECT_LT(sp.y, 480);  // below centre
    // Depth is measured along the view axis: the unrotated camera stands at z = -5 and the target
    // at z = 3, so 3 - (-5) = 8.
    EXPECT_NEAR(sp.z, 8, 1e-4);
    Ray ray = cam.screenPointToRay({sp.x, sp.y});
    // The point of the ray nearest the target, found by projecting the target onto it; this holds
    // only for a direction of unit length.
    Vec3 onRay = ray.origin + ray.direction * dot(target - ray.origin, ray.direction);
    EXPECT_NEAR(distance(onRay, target), 0, 1e-3);
    // A point straight ahead of the camera lands on the middle column, 540 / 2 = 270.
    EXPECT_NEAR(cam.worldToScreenPoint({0, 2, 10}).x, 270, 1e-3);
}
