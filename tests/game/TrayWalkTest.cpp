// The attendant's walk in the tray service, on a short aisle of real bins: two row stops with
// two orders and then one, the orders and trays opened on arrival, the half-second pause
// between rows, and the check of the bin left open on a row.
#include "tests/game/BinsAisle.h"

#include "game/tray/FoodObjectManager.h"
#include "game/tray/RowWalk.h"

using namespace engine;

namespace {

class TrayWalkTest : public BinsAisle {
protected:
    // Two bins, stages 0 and 1, and the attendant at the start of the walk behind them.
    void withAttendant(int luggageDoor) {
        build(2, R"({"name": "Service", "children": [
            {"name": "Stop0", "position": [0, 0, 12]},
            {"name": "Stop1", "position": [0, 0, 10]},
            {"name": "Order0", "active": false, "components": [{"type": "SpriteBillboard"}]},
            {"name": "Order1", "active": false, "components": [{"type": "SpriteBillboard"}]},
            {"name": "Order2", "active": false, "components": [{"type": "SpriteBillboard"}]},
            {"name": "Tray0", "components": [{"type": "Animator"}]},
            {"name": "Tray1", "components": [{"type": "Animator"}]},
            {"name": "Tray2", "components": [{"type": "Animator"}]},
            {"name": "Food", "components": [{"type": "FoodObjectManager",
              "orderSprite": ["/Service/Order0", "/Service/Order1", "/Service/Order2"],
              "tray": ["/Service/Tray0", "/Service/Tray1", "/Service/Tray2"]}]},
            {"name": "Attendant", "position": [0, 0, 15], "components": [{"type": "RowWalk",
              "targetTransform": ["/Service/Stop0", "/Service/Stop1"], "orderCount": [2, 1]}]}]})",
              luggageDoor);
        player = find("/Service/Attendant").getComponent<RowWalk>();
        food = FoodObjectManager::Instance();
        startLevel();  // the HUD of this aisle starts no walk: the tests walk the attendant
    }
    float z() const { return player->transform().position().z; }
    bool failed() const { return traced(R"("name":"LevelFail")"); }
    void reachSecondRow(bool shutBeforeArrival);
    bool shown(const char* order) const { return find(std::string("/Service/") + order).activeSelf(); }

    RowWalk* player = nullptr;
    FoodObjectManager* food = nullptr;
};

}  // namespace

TEST_F(TrayWalkTest, ServesTwoOrdersAtTheFirstStopThenOneAtTheNext) {
    withAttendant(0);
    ASSERT_TRUE(player->call("PlayerMove"));
    EXPECT_TRUE(player->isMoving);
    run(0.5);
    EXPECT_FALSE(shown("Order0"));
    run(0.55);
    EXPECT_FLOAT_EQ(z(), 12);
    EXPECT_FALSE(player->isMoving);
    EXPECT_TRUE(shown("Order0"));
    EXPECT_TRUE(shown("Order1"));
    EXPECT_FALSE(shown("Order2"));
    EXPECT_EQ(countTraced(R"("trigger":"Open")"), 2);

    player->TargetMove();
    run(1.0);
    EXPECT_FLOAT_EQ(z(), 12);  // one order of the row is still open

    player->TargetMove();
    run(0.45);
    EXPECT_FLOAT_EQ(z(), 12);  // the half-second pause before the next row
    run(0.1);
    EXPECT_TRUE(player->isMoving);
    run(1.0);
    EXPECT_FLOAT_EQ(z(), 10);
    EXPECT_TRUE(shown("Order2"));
    EXPECT_EQ(food->RevealedCount(), 3);

    player->TargetMove();
    run(2.0);
    EXPECT_FLOAT_EQ(z(), 10);  // the last stop: nothing moves any more
    EXPECT_FALSE(player->isMoving);
}

TEST_F(TrayWalkTest, WithNoLuggageDoorNoRowChecksABin) {
    withAttendant(0);
    manager->OpenDoor(0);  // even an open bin on the first row is not looked at
    player->PlayerMove();
    run(1.1);
    EXPECT_FALSE(traced(R"("event":"bin_spill")"));
    EXPECT_FALSE(failed());
}

// The bin of stage 1 open, the first row served, and the walk to the second row, with the bin
// shut or not before the attendant gets there.
void TrayWalkTest::reachSecondRow(bool shutBeforeArrival) {
    withAttendant(1);
    if (manager->DoorStageId() != 1) manager->OpenDoor(1);
    player->PlayerMove();
    run(1.1);
    EXPECT_FALSE(traced(R"("event":"bin_spill")")) << "the first row has no bin of its own";
    EXPECT_FALSE(failed());
    if (shutBeforeArrival) tap(*door(1));
    player->TargetMove();
    player->TargetMove();
    run(1.6);
    EXPECT_FLOAT_EQ(z(), 10);
}

TEST_F(TrayWalkTest, ArrivingAtTheRowOfABinLeftOpenSpillsItsBagsAndFails) {
    reachSecondRow(false);
    EXPECT_TRUE(traced(R"("event":"bin_spill")"));
    EXPECT_TRUE(failed());
}

TEST_F(TrayWalkTest, ABinShutBeforeTheAttendantArrivesLetsTheServiceGoOn) {
    reachSecondRow(true);
    EXPECT_FALSE(traced(R"("event":"bin_spill")"));
    EXPECT_FALSE(failed());
}
