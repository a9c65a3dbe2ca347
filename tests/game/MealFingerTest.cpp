// The meal level under a finger on a 540 x 960 portrait screen: the galley in view, the dishes
// behind shut cupboard doors, a held dish staying under the finger, a dish let go over the
// serving tray resting on it, and a dish let go anywhere else going back.
#include "tests/game/MealLevel.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// How far from the finger a held dish may show, in screen pixels: 12 CSS pixels of a phone
// 390 pixels wide, on this wider screen.
constexpr float kUnderTheFinger = 12.0f * kWidth / 390;

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Adds a screen of known size to the meal level, so the tests can work in pixels: x runs from 0 to
// 540 and y from 0 at the bottom to 960.
class MealFingerTest : public MealLevel {
protected:
    void SetUp() override {
        MealLevel::SetUp();
        world->screen() = {kWidth, kHeight};
    }

    Vec2 screenOf(Object& o) { return *screenPointOf(o); }
    Vec2 screenOf(Vec3 at) { return *screenPointOf(at); }
    // Drags the dish to `to` and gives the farthest it showed from the finger while held.
    float farthestFromTheFinger(SelectableFoodObjects& dish, Vec2 to) {
        float farthest = 0;
        // Child 0 is measured rather than the dish itself, because a grab lifts the child within
        // the dish. The drag stops calling back once the dish lands on the tray, so the jump to
        // its slot does not count.
        drag(dish, to, [&](Vec2 at) {
            farthest = std::max(farthest, distance(at, screenOf(dish.object().child(0)->transform().position())));
        });
        return farthest;
    }
};

TEST_F(MealFingerTest, TheCupboardsTheDishesAndTheTrayLieInViewWithAMarginAtTheSides) {
    const float margin = 0.02f * kWidth;
    auto expectInView = [&](Vec3 at, const std::string& what) {
        Vec2 p = screenOf(at);
        EXPECT_GT(p.x, margin) << what;
        EXPECT_LT(p.x, kWidth - margin) << what;
        EXPECT_GT(p.y, 0) << what;
        EXPECT_LT(p.y, kHeight * 2.0f / 3.0f) << what << " is up among the order board and the level pill";
    };
    for (int i = 0; i < 3; ++i) {
        Bounds door = cupboard(i).object().getComponent<Collider>()->bounds();
        for (float x : {door.min().x, door.max().x})
            for (float y : {door.min().y, door.max().y})
                expectInView({x, y, door.min().z}, cupboard(i).object().name());
    }
    for (const char* name : {"Steak", "Burger", "Fries", "Cola", "Juice"})
        expectInView(item(name).transform().position(), name);
    Bounds target = tray->object().getComponent<Collider>()->bounds();
    for (float x : {target.min().x, target.max().x})
        for (float z : {target.min().z, target.max().z}) expectInView({x, target.min().y, z}, "the serving tray");
    EXPECT_LT(screenOf(tray->object()).y, screenOf(item("Burger").object()).y) << "the tray lies below the dishes";
}

TEST_F(MealFingerTest, TheDishesWaitBehindShutDoorsAndAPressWhereOneShowsOpensItsDoor) {
    openOrder();
    struct Case {
        const char* dish;
        int cupboard;
    } cases[] = {{"Steak", 0}, {"Fries", 1}, {"Juice", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dish);
        SelectableFoodObjects& dish = item(c.dish);
        // Each case uses another cupboard, so an earlier case cannot have left this one open.
        ASSERT_TRUE(cupboard(c.cupboard).IsClosed());
        // The shut door takes this press, so the dish stays unheld; after a full swing, a press at
        // the dish reaches it.
        finger.press(screenOf(dish.object()));
        world->frame(kStep);
        EXPECT_FALSE(held(dish));
        finger.release();
        run(KitchenCupboard::kSwingSeconds + kStep);
        EXPECT_FALSE(cupboard(c.cupboard).IsClosed());
        finger.press(screenOf(dish.object()));
        world->frame(kStep);
        EXPECT_TRUE(held(dish)) << "the open door leaves the dish in reach";
        // The finger has to be up, and a frame has to see it up, before the next case presses
        // again.
        finger.release();
        world->frame(kStep);
    }
}

TEST_F(MealFingerTest, ADishDraggedOntoTheTrayStaysUnderTheFingerAndRestsOverTheTray) {
    openOrder();
    Bounds target = tray->object().getComponent<Collider>()->bounds();
    for (const char* name : {"Burger", "Juice", "Steak"}) {  // the level's three orders
        SCOPED_TRACE(name);
        SelectableFoodObjects& dish = item(name);
        EXPECT_LT(farthestFromTheFinger(dish, screenOf(tray->object())), kUnderTheFinger);
        ASSERT_TRUE(dish.IsPlaced());
        Vec3 at = dish.transform().position();
        EXPECT_TRUE(at.x > target.min().x && at.x < target.max().x && at.z > target.min().z && at.z < target.max().z)
            << "rests at " << at.x << ", " << at.z << ", off the tray";
        EXPECT_NEAR(at.y, tray->transform().position().y, 0.2f);
        // The board pauses half a second and then slides the next balloon in. The dishes are
        // listed in the sequence of the level's orders, so each one has to meet its own open order
        // to count as right.
        run(0.5 + OrderImage::kSlideSeconds);
    }
    EXPECT_EQ(tally->trueCharacter, 3);
    EXPECT_EQ(tally->falseCharacter, 0);
}

TEST_F(MealFingerTest, ADishLetGoAwayFromTheTrayGoesBackToItsPlace) {
    openOrder();
    struct Case {
        const char* dish;
        const char* way;
        Vec2 to;  // screen pixels from the bottom-left; 0 keeps the dish's own x or y
    } cases[] = {
        {"Steak", "down to the left corner", {kWidth * 0.05f, kHeight * 0.1f}},
        {"Juice", "down", {0, kHeight * 0.1f}},
        {"Fries", "up", {0, kHeight * 0.95f}},
        {"Cola", "to the right edge", {kWidth - 1.0f, 0}},
        {"Burger", "to the left edge", {1.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dish) + " dragged " + c.way);
        SelectableFoodObjects& dish = item(c.dish);
        Vec3 rest = dish.transform().position();
        Vec2 from = screenOf(dish.object());
        Vec2 to{c.to.x ? c.to.x : from.x, c.to.y ? c.to.y : from.y};
        EXPECT_LT(farthestFromTheFinger(dish, to), kUnderTheFinger);
        EXPECT_FALSE(dish.IsPlaced());
        EXPECT_NEAR(distance(dish.transform().position(), rest), 0.0f, 1e-4f);
        EXPECT_EQ(dish.object().child(0)->transform().localPosition(), Vec3{});
    }
    EXPECT_EQ(tally->trueCharacter + tally->falseCharacter, 0);
    EXPECT_EQ(counter(), "0 / 3");
}

}  // namespace
