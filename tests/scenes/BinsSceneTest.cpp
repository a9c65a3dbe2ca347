// The overhead-bins scene file as the bins code needs it: the walk's bins in walking order on
// both sides, each door's side matching where it hangs so its bags fall into the aisle, every
// bin opening ahead of the attendant, doors on the tap layer only while open, and every open
// door in the thumb's part of the screen on every upright phone shape.
#include "tests/game/GameTestKit.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/input/TouchInputRoot.h"
#include "engine/view/ScreenBounds.h"
#include "game/cabin/LuggageDoorManager.h"
#include "game/cabin/PlayerMove.h"

using namespace engine;
using Quorvane::Games::ObjectState;

namespace {

class BinsSceneTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadLevel("scenes/OverheadBins.json", "OverheadBins", 4));
        manager = LuggageDoorManager::Instance();
        walk = world->findFirst<PlayerMove>();
        ASSERT_TRUE(manager);
        ASSERT_TRUE(walk);
    }
    LuggageDoorManager* manager = nullptr;
    PlayerMove* walk = nullptr;
};

}  // namespace

TEST_F(BinsSceneTest, TheWalksBinsComeInWalkingOrderOnBothSidesAheadOfTheAttendantAndSpillIntoTheAisle) {
    ASSERT_GE(manager->doors.size(), static_cast<std::size_t>(walk->stages));
    Vec3 start = walk->transform().position();
    Vec3 path = walk->targetPosition - start;
    Vec3 ahead = path.normalized();
    Vec3 right = cross(Vec3::up(), ahead);
    float speed = path.length() / walk->walkSeconds;
    float lastAlong = -1;
    int sides[2] = {0, 0};
    for (int stage = 0; stage < walk->stages; ++stage) {
        SCOPED_TRACE(stage);
        LuggageDoor& door = *manager->doors[static_cast<std::size_t>(stage)];
        Vec3 from = door.transform().position() - start;
        bool onTheRight = dot(from, right) > 0;
        EXPECT_EQ(door.Side() == ObjectState::Right, onTheRight);
        ++sides[onTheRight];
        // The spill pushes along +X from a Right door: towards the aisle only if it hangs at -X.
        float spillX = door.Side() == ObjectState::Right ? 1.0f : -1.0f;
        EXPECT_LT(spillX * (door.transform().position().x - start.x), 0);
        float along = dot(from, ahead);
        EXPECT_GT(along, lastAlong);
        lastAlong = along;
        double opensAt = walk->beforeOpen + stage * (walk->beforeOpen + walk->afterOpen);
        EXPECT_GT(along - speed * opensAt, 2.5f);  // far enough ahead to be seen and tapped
    }
    EXPECT_GT(sides[0], 0);
    EXPECT_GT(sides[1], 0);
}

TEST_F(BinsSceneTest, ADoorIsOnTheTapLayerOnlyWhileItIsOpen) {
    auto* root = world->findFirst<TouchInputRoot>();
    ASSERT_TRUE(root);
    std::uint32_t tappable = root->layerMask();
    std::vector<LuggageDoor*> doors;
    world->findAll(doors);
    ASSERT_GE(doors.size(), manager->doors.size());
    for (LuggageDoor* door : doors) {
        SCOPED_TRACE(door->object().path());
        EXPECT_EQ(tappable & (1u << door->object().layer()), 0u);
        EXPECT_FALSE(door->object().getComponent<Selectable>()->enabled());
    }
    manager->OpenDoor(0);
    EXPECT_NE(tappable & (1u << manager->doors[0]->object().layer()), 0u);
}

// Through the walk, from the moment each door is fully open until the next one starts to open
// (the time a player has to tap it), the open door lies wholly on the screen with its middle in
// the lower two thirds, within a thumb's reach, on every upright shape from 9:16 to 9:21.
TEST_F(BinsSceneTest, EveryOpenDoorLiesWhollyOnTheScreenWithItsMiddleInTheLowerTwoThirds) {
    const Screen screens[] = {{540, 960}, {390, 844}, {360, 800}, {412, 915}, {430, 932}, {320, 568}, {360, 840}};
    walk->MovePlayer();
    for (int stage = 0; stage < walk->stages; ++stage) {
        LuggageDoor& door = *manager->doors[static_cast<std::size_t>(stage)];
        auto* animator = door.object().getComponent<Animator>();
        ASSERT_TRUE(animator);
        ASSERT_GE(secondsUntil([&] { return animator->currentStateName() == "Open"; }), 0) << "stage " << stage;
        double nextOpens = walk->beforeOpen + (stage + 1) * (walk->beforeOpen + walk->afterOpen);
        for (bool fullyOpen = true; fullyOpen || world->time().time < nextOpens; fullyOpen = false) {
            for (const Screen& screen : screens) {
                world->screen() = screen;
                SCOPED_TRACE(door.object().path() + " at " + std::to_string(world->time().time) + " s on " +
                             std::to_string(screen.width) + "x" + std::to_string(screen.height));
                std::optional<Rect> bounds = screenBoundsOf(door.object());
                ASSERT_TRUE(bounds);
                EXPECT_GE(bounds->x, 0);
                EXPECT_GE(bounds->y, 0);
                EXPECT_LE(bounds->max().x, screen.width);
                EXPECT_LE(bounds->max().y, screen.height);
                EXPECT_LE(bounds->y + bounds->height / 2, screen.height * 2.0f / 3);  // y grows upwards
            }
            run(0.1);
        }
    }
}
