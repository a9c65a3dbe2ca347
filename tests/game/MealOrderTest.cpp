// The order board and the food items of the meal level: the counter through a level, which
// dish each order shows and asks for, matching by type and variant, the tray slots, the grab
// and the release, and the pause between one order and the next.
#include "tests/game/MealLevel.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"

using namespace engine;
using Quorvane::Games::FoodType;

namespace {
using MealOrderTest = MealLevel;

// Which balloon is showing, and its visible picture.
int shownPicture(OrderImage& slot) {
    // A result of -1 stands for nothing visible: the balloon is off, or it is on with no child
    // switched on. Otherwise the result is the index of the first active child, the same number
    // PictureOf gives.
    Object& balloon = *slot.orderBalloonParent;
    if (!balloon.activeSelf()) return -1;
    for (std::size_t i = 0; i < balloon.childCount(); ++i)
        if (balloon.child(i)->activeSelf()) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST_F(MealOrderTest, TheCounterReadsServedOrdersOutOfThreeAndItemsSwitchOffAfterTheLast) {
    EXPECT_EQ(counter(), "0 / 3");
    // Opening the first order leaves the counter at 0; it moves after an order has been closed and
    // the next one asked for.
    board->Order();
    run(0.5);
    EXPECT_EQ(counter(), "0 / 3");
    EXPECT_TRUE(item("Burger").object().getComponent<Selectable>()->enabled());
    const char* expected[] = {"1 / 3", "2 / 3"};
    for (const char* text : expected) {
        board->SelectedObjectClosed();
        board->Order();
        EXPECT_EQ(counter(), text);
    }
    // The first pass closes the third order and gives 3 / 3. The second checks that more calls
    // neither count past 3 nor switch the dishes back on.
    for (int extra = 0; extra < 2; ++extra) {
        board->SelectedObjectClosed();
        board->Order();
        EXPECT_EQ(counter(), "3 / 3");
        EXPECT_FALSE(item("Burger").object().getComponent<Selectable>()->enabled());
        EXPECT_FALSE(item("Burger").object().getComponent<engine::Drag>()->enabled());
    }
}

TEST_F(MealOrderTest, EachOrderKindShowsItsDishAndAsksForItsFoodType) {
    struct Case {
        int order, variant, picture;
        FoodType type;
    } cases[] = {{0, 0, 0, FoodType::Meat},     {0, 3, 0, FoodType::Meat},     {1, 0, 3, FoodType::Beverage},
                 {1, 2, 4, FoodType::Beverage}, {2, 0, 1, FoodType::Fastfood}, {5, 7, 2, FoodType::Fastfood}};
    for (const Case& c : cases) {
        // The trace reads as order, then variant: 5 and 7 show as 57.
        SCOPED_TRACE(c.order * 10 + c.variant);
        EXPECT_EQ(OrderImage::PictureOf(c.order, c.variant), c.picture);
        EXPECT_EQ(OrderFood::TypeOf(c.order), c.type);
    }
    // The loop checks only the numbers; this shows that a slot really switches on the picture
    // PictureOf gives, here 2 for order 5, variant 7.
    OrderImage& first = *board->Slots()[0];
    first.Order(5, 7);
    EXPECT_EQ(shownPicture(first), 2);
}

TEST_F(MealOrderTest, TheBalloonSlidesInOverASecondAndItsMarkerGetsItsColourBackWhenClosed) {
    OrderImage& slot = *board->Slots()[0];
    Image& marker = *slot.object().child(1)->getComponent<Image>();
    // Read before the order opens, because the flash changes the marker's colour.
    Color start = marker.color;
    // The balloon is at rest when it lines up with its own slot, so the slot's x is the end of the
    // slide.
    float goal = slot.object().getComponent<RectTransform>()->anchoredPosition.x;
    board->Order();
    run(0.5);
    EXPECT_NE(slot.orderBalloon->anchoredPosition.x, goal);
    run(0.5 + kStep);
    EXPECT_FLOAT_EQ(slot.orderBalloon->anchoredPosition.x, goal);
    run(0.07);  // the flash is part-way
    board->SelectedObjectClosed();
    EXPECT_EQ(marker.color, start);
    EXPECT_FALSE(slot.orderBalloonParent->activeSelf());
    // Only the slots the shuffle put first ever show a balloon.
    for (std::size_t i = 3; i < board->Slots().size(); ++i) EXPECT_EQ(shownPicture(*board->Slots()[i]), -1);
}

TEST_F(MealOrderTest, AnItemIsRightOnlyWhenTypeAndVariantBothMatchTheOpenOrder) {
    // The scene's first order is the burger: fast food, variant 0.
    board->Order();
    struct Case {
        const char* dish;
        bool right;
    } cases[] = {{"Burger", true}, {"Fries", false}, {"Steak", false}, {"Cola", false}, {"Juice", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dish);
        EXPECT_EQ(item(c.dish).OrderController(), c.right);
    }
}

TEST_F(MealOrderTest, EachItemTakesItsTraySlotByItsOwnTypeAndVariant) {
    struct Case {
        std::vector<std::pair<FoodType, int>> items;
        std::vector<int> slots;
    } cases[] = {
        {{{FoodType::Meat, 0}, {FoodType::Meat, 1}, {FoodType::Meat, 0}}, {0, 1, 2}},
        {{{FoodType::Beverage, 0}, {FoodType::Beverage, 0}, {FoodType::Beverage, 3}}, {3, 3, 4}},
        {{{FoodType::Fruit, 0}, {FoodType::Vegetable, 0}, {FoodType::Dairyproducts, 0}}, {5, 7, 9}},
        {{{FoodType::Fastfood, 2}, {FoodType::Fruit, 1}, {FoodType::Fastfood, 0}}, {6, 6, 5}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh tray, since a slot can depend on what was placed before: the
        // first meat of variant 0 takes slot 0, while the third item, again meat of variant 0,
        // takes slot 2. Two beverages of variant 0 share slot 3 all the same.
        FoodTarget fresh;
        for (std::size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(fresh.TakeSlot(c.items[i].first, c.items[i].second), c.slots[i]) << i;
    }
}

TEST_F(MealOrderTest, AGrabLiftsTheItemWhereItLiesAndALetGoAnywhereElsePutsItBack) {
    openOrder();
    struct Case {
        const char* dish;
        const char* handState;
    } cases[] = {{"Steak", "Hand"}, {"Cola", "HandGrab"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dish);
        SelectableFoodObjects& food = item(c.dish);
        Vec3 rest = food.transform().position();
        food.SelectObject();
        Vec3 held = food.transform().position();
        EXPECT_NEAR(held.x, rest.x, 1e-5f);
        EXPECT_NEAR(held.z, rest.z, 1e-5f);
        EXPECT_NEAR(food.object().child(0)->transform().localPosition().y, 0.25f, 1e-5f);
        EXPECT_FALSE(food.idleHand->activeSelf());
        EXPECT_TRUE(food.inputHand->activeSelf());
        EXPECT_EQ(food.inputHand->getComponent<Animator>()->currentStateName(), c.handState);
        food.transform().setPosition(held + Vec3{0.3f, 0, 0.9f});
        food.DeselectObject();
        EXPECT_NEAR(distance(food.transform().position(), rest), 0.0f, 1e-5f);
        EXPECT_EQ(food.object().child(0)->transform().localPosition(), Vec3{});
        EXPECT_TRUE(food.idleHand->activeSelf());
        EXPECT_FALSE(food.inputHand->activeSelf());
    }
}

TEST_F(MealOrderTest, APlacedItemLandsOnItsSlotShowsOnTheCrewTrayAndTheNextBalloonComesHalfASecondLater) {
    openOrder();
    OrderImage& second = *board->Slots()[1];
    SelectableFoodObjects& fries = item("Fries");
    serve(fries);  // wrong: the order is the burger
    EXPECT_TRUE(fries.IsPlaced());
    EXPECT_EQ(tally->falseCharacter, 1);
    // The fries take slot 6, and the crew's tray shows the piece with the same number.
    EXPECT_NEAR(distance(fries.transform().position(), tray->foodTarget[6]->transform().position()), 0.0f, 1e-5f);
    auto* crew = world->findFirst<CabinCrewController>();
    EXPECT_EQ(crew, nullptr);  // still off stage, its tray is filled all the same
    EXPECT_TRUE(find("/CrewTray/Piece6")->activeSelf());
    double opened = secondsUntil([&] { return second.orderBalloonParent->activeSelf(); });
    // The frame of the landing and the frame of the release have already run inside serve before
    // this wait begins, so two steps are added back; the check allows one step either way.
    EXPECT_NEAR(opened + 2 * kStep, 0.5, kStep + 1e-6);
    // The wrong dish uses up its order too: the counter rises with orders served, not with right
    // ones.
    EXPECT_EQ(counter(), "1 / 3");
    // A placed item is never switched on again.
    EXPECT_FALSE(fries.object().getComponent<Selectable>()->enabled());
}

// Two cupboards open, a second dish brought 0.35 s after the first: the next order's balloon is
// still to come, so the tray does not take the dish and it goes back when let go. Served again
// once the balloon is out, it is judged against that order, and when the level ends no balloon
// is left out and no seat marker left flashing.
TEST_F(MealOrderTest, ADishBroughtBeforeTheNextBalloonGoesBackUnjudgedAndNoBalloonOutlastsTheLevel) {
    std::vector<Color> markerAtLoad;
    for (const auto& slot : board->Slots())
        markerAtLoad.push_back(slot->object().child(1)->getComponent<Image>()->color);
    SelectableFoodObjects& burger = item("Burger");
    SelectableFoodObjects& juice = item("Juice");
    openOrder();
    tapAt(*screenPointOf(juice.object()));  // the door in front of the juice
    run(KitchenCupboard::kSwingSeconds + kStep);
    serve(burger);
    ASSERT_TRUE(burger.IsPlaced());
    double firstPlaced = world->time().time - kStep;
    Vec3 rest = juice.transform().localPosition();

    Vec2 trayAt = *screenPointOf(tray->object());
    FingerPath path{*screenPointOf(juice.object()), 0, 0.2};
    pickUp(juice);
    double grabbed = world->time().time;
    bool overTray = false;
    Collider& trayCollider = *tray->object().findInSubtree<Collider>();
    Collider& juiceCollider = *juice.object().findInSubtree<Collider>();
    while (world->time().time - firstPlaced < 0.35) {
        finger.moveTo(path.at(std::min(path.seconds, world->time().time - grabbed), trayAt));
        world->frame(kStep);
        overTray = overTray || juiceCollider.bounds().intersects(trayCollider.bounds());
    }
    EXPECT_TRUE(overTray) << "the second dish never reached the tray";
    EXPECT_FALSE(juice.IsPlaced());
    EXPECT_EQ(tally->trueCharacter + tally->falseCharacter, 1);
    finger.release();
    world->frame(kStep);
    EXPECT_FALSE(juice.IsPlaced());
    EXPECT_EQ(juice.transform().localPosition(), rest);
    EXPECT_EQ(counter(), "0 / 3");

    run(0.5 + OrderImage::kSlideSeconds);
    EXPECT_EQ(counter(), "1 / 3");
    EXPECT_TRUE(board->Slots()[1]->orderBalloonParent->activeSelf());
    serve(juice);
    EXPECT_TRUE(juice.IsPlaced());
    run(0.5 + OrderImage::kSlideSeconds);
    serve(item("Steak"));
    run(1);
    EXPECT_EQ(tally->trueCharacter, 3);
    EXPECT_EQ(tally->falseCharacter, 0);
    EXPECT_EQ(counter(), "3 / 3");
    run(1);
    for (std::size_t i = 0; i < board->Slots().size(); ++i) {
        OrderImage& slot = *board->Slots()[i];
        EXPECT_FALSE(slot.orderBalloonParent->activeSelf()) << "balloon " << i << " is still out";
        Color now = slot.object().child(1)->getComponent<Image>()->color;
        EXPECT_TRUE(now == markerAtLoad[i]) << "marker " << i << " still flashing";
    }
}
