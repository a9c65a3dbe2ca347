// The overhead-bins scene file as the bins code needs it: the walk's bins in walking order on
// both sides, each door's side matching where it hangs so its bags fall into the aisle, every
// bin opening ahead of the attendant, and doors on the tap layer only while open.
#include "tests/game/GameTestKit.h"

#include "engine/input/TouchInputRoot.h"
#include "game/bins/LuggageDoorManager.h"
#include "game/bins/PlayerMove.h"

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
    ASSERT_GE(manager->doors.size(), static_cast<std::size_t>(PlayerMove::kStages));
    Vec3 start = walk->transform().position();
    Vec3 path = walk->targetPosition - start;
    Vec3 ahead = path.normalized();
    Vec3 right = cross(Vec3::up(), ahead);
    float speed = path.length() / PlayerMove::kWalkSeconds;
    float lastAlong = -1;
    int sides[2] = {0, 0};
    for (int stage = 0; stage < PlayerMove::kStages; ++stage) {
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
        double opensAt = PlayerMove::kBeforeOpen + stage * (PlayerMove::kBeforeOpen + PlayerMove::kAfterOpen);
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
