// A level manager a component asks for by type and does not find: the component logs one line
// naming itself and what it looked for, and the play goes on without a crash.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/input/Selectable.h"
#include "game/boarding/AirPlane.h"
#include "game/meal/KitchenCupboard.h"
#include "tests/game/GameTestKit.h"

namespace {

class ManagerMissTest : public GameTest {
protected:
    ManagerMissTest() { level(); }

    int errorsSaying(const std::string& text) const {
        int n = 0;
        for (const auto& line : log.lines) n += line.level == engine::LogLevel::Error && line.message == text;
        return n;
    }
};

}  // namespace

TEST_F(ManagerMissTest, ADoorWithNoQueueToSendSaysSoInOneLineAndGoesOn) {
    engine::Scene& scene = *world->activeScene();
    AirPlane& door = scene.createObject("CabinDoor").addComponent<AirPlane>();
    door.doorAnimator = &scene.createObject("Panel").addComponent<engine::Animator>();
    run(kStep);
    door.OpenDoor();
    run(1.0);
    EXPECT_EQ(errorsSaying("/CabinDoor: AirPlane found no CharacterManager in the loaded scenes"), 1);
}

TEST_F(ManagerMissTest, ACupboardInASceneWithoutAHudStillSwingsOpen) {
    engine::Scene& scene = *world->activeScene();
    engine::Object& object = scene.createObject("Cupboard");
    object.addComponent<engine::Selectable>();
    KitchenCupboard& cupboard = object.addComponent<KitchenCupboard>();
    cupboard.targetRotation = {0, 90, 0};
    run(kStep);
    cupboard.SelectObject();
    run(1.0);
    EXPECT_EQ(errorsSaying("/Cupboard: KitchenCupboard found no UIManager in the loaded scenes"), 1);
    EXPECT_NEAR(cupboard.transform().localEulerAngles().y, 90, 0.5f);
}
