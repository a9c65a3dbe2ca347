// The bins as the tray-service level uses them, on a short aisle of real bins: a bin opens at
// random at the start only when the level asks for one (`luggageDoor`), and the attendant's
// three questions about it.
#include "tests/game/BinsAisle.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

class BinsTrayServiceTest : public BinsAisle {
protected:
    void withAttendant(int luggageDoor) {
        build(4, "", luggageDoor);
        startLevel();
    }
    int openBins() const {
        return static_cast<int>(
            std::count_if(doors.begin(), doors.end(), [](LuggageDoor* d) { return d->isDoorState; }));
    }
    LuggageDoor* openBin() const {
        auto it = std::find_if(doors.begin(), doors.end(), [](LuggageDoor* d) { return d->isDoorState; });
        return it == doors.end() ? nullptr : *it;
    }
};

}  // namespace

TEST_F(BinsTrayServiceTest, AnAttendantWithNoLuggageDoorOpensNoBinAndSeesNoneOnAnyRow) {
    withAttendant(0);
    EXPECT_EQ(openBins(), 0);
    EXPECT_FALSE(traced(R"("trigger":"DoorOpen")"));
    EXPECT_FALSE(manager->DoorState());
    EXPECT_EQ(manager->DoorStageId(), -1);
    manager->SelectObjectChild();
    EXPECT_FALSE(traced(R"("event":"bin_spill")"));
}

TEST_F(BinsTrayServiceTest, AnAttendantWithALuggageDoorFindsOneBinOpenOnItsRow) {
    withAttendant(1);
    ASSERT_EQ(openBins(), 1);
    EXPECT_TRUE(manager->DoorState());
    EXPECT_EQ(manager->DoorStageId(), openBin()->stageId);
}

TEST_F(BinsTrayServiceTest, ReachingTheRowWhileTheBinIsOpenSpillsItsBags) {
    withAttendant(1);
    LuggageDoor* bin = openBin();
    ASSERT_TRUE(bin);
    manager->SelectObjectChild();
    EXPECT_EQ(countTraced(R"("event":"bin_spill")"), 1);
    std::vector<Rigidbody*> bags;
    bin->object().parent()->findAllInSubtree(bags);
    ASSERT_EQ(bags.size(), 2u);
    for (Rigidbody* bag : bags) EXPECT_GT(std::fabs(bag->velocity().x), 1.0f);
    EXPECT_TRUE(bin->isDoorState);  // the door itself stays as it was
}

TEST_F(BinsTrayServiceTest, ABinTappedShutBeforeTheRowLetsTheServiceGoOn) {
    withAttendant(1);
    LuggageDoor* bin = openBin();
    ASSERT_TRUE(bin);
    tap(*bin);
    EXPECT_FALSE(manager->DoorState());
    EXPECT_EQ(manager->DoorStageId(), bin->stageId);
}
