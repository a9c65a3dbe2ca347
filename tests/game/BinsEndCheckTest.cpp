// The end check of an overhead-bins level on a short aisle of real bins: every bin shut wins
// without a bag moving; any bin left open throws its own bags into the aisle, away from its
// side, and the level is lost.
#include "tests/game/BinsAisle.h"

#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

class BinsEndCheckTest : public BinsAisle {
protected:
    void SetUp() override {
        build(4);
        startLevel();
        for (int i = 0; i < 4; ++i)
            for (Rigidbody* bag : bagsOf(i)) restingAt.push_back(bag->transform().position());
    }
    // Bags of bin i that are not where the level left them.
    int movedBags(int i) {
        int moved = 0;
        std::size_t first = static_cast<std::size_t>(i) * 2;
        std::vector<Rigidbody*> bags = bagsOf(i);
        for (std::size_t b = 0; b < bags.size(); ++b)
            moved += distance(bags[b]->transform().position(), restingAt[first + b]) > 1e-4f;
        return moved;
    }
    std::vector<Vec3> restingAt;  // two bags per bin, in bin order
};

}  // namespace

TEST_F(BinsEndCheckTest, EveryBinShutWinsAndNoBagMoves) {
    for (LuggageDoor* bin : doors) {
        bin->DoorOpen();
        run(0.4);
        tap(*bin);
    }
    manager->LevelController();
    EXPECT_FALSE(find("/TouchInput").activeSelf());
    EXPECT_TRUE(find("/Confetti").activeSelf());
    EXPECT_TRUE(traced(R"("state":"Clapping")"));
    run(5);
    EXPECT_TRUE(ui->isContinue);
    EXPECT_FALSE(ui->isRetry);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(movedBags(i), 0) << i;
}

TEST_F(BinsEndCheckTest, ABinOpenedAndShutAgainCountsAsShut) {
    doors[2]->DoorOpen();
    run(0.4);
    tap(*doors[2]);
    manager->LevelController();
    run(5);
    EXPECT_TRUE(ui->isContinue);
    EXPECT_EQ(movedBags(2), 0);
}

TEST_F(BinsEndCheckTest, OnlyTheOpenBinsBagsFlyOutAwayFromTheirSideAndLandInTheAisle) {
    doors[2]->DoorOpen();
    run(0.5);
    tap(*doors[2]);
    doors[0]->DoorOpen();  // on the right of the walk, at -X
    doors[1]->DoorOpen();  // on the left, at +X
    manager->LevelController();
    for (auto [bin, direction] : {std::pair{0, 1.0f}, std::pair{1, -1.0f}}) {
        for (Rigidbody* bag : bagsOf(bin)) {
            SCOPED_TRACE(bag->object().path());
            EXPECT_FALSE(bag->isKinematic());
            EXPECT_FALSE(bag->object().getComponent<Animator>()->enabled());
            EXPECT_NEAR(bag->velocity().x, direction * LuggageDoor::kSpillImpulse / bag->mass, 1e-4f);
            EXPECT_NEAR(bag->velocity().z, 0, 1e-4f);
        }
    }
    EXPECT_EQ(countTraced(R"("event":"bin_spill")"), 2);
    EXPECT_FALSE(find("/TouchInput").activeSelf());
    EXPECT_TRUE(traced(R"("state":"YoureFIRED")"));
    run(2.5);
    for (int bin : {0, 1})
        for (Rigidbody* bag : bagsOf(bin)) {
            SCOPED_TRACE(bag->object().path());
            Vec3 at = bag->object().child(0)->transform().position();  // the bag's body, as drawn
            EXPECT_LT(std::fabs(at.x), 0.6f);                          // in the aisle, between the seats
            EXPECT_LT(at.y, 0.3f);                                     // down on the floor
        }
    EXPECT_EQ(movedBags(2), 0);
    EXPECT_EQ(movedBags(3), 0);
    run(1);
    EXPECT_TRUE(ui->isRetry);
    EXPECT_FALSE(ui->isContinue);
}
