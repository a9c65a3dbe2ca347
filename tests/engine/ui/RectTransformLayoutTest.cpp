// Rect transform layout: anchors at corners, centre and stretched, on phone screens of several
// sizes and shapes; the pivot; the local scale about the pivot reaching into children.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using uitest::UiTestScene;

namespace {

// One row of the layout table. The rows fill it by position, so the order of the members is part
// of the table. The lower corner of the result is the anchor point plus the anchored position
// minus pivot times size, all multiplied by the screen scale. For the top-right badge at 1080 x
// 1920, x is 1080 - 20 - 200 = 860 and y is 1920 - 30 - 100 = 1790.
struct LayoutCase {
    const char* name;
    // The scale is the smaller of width / 1080 and height / 1920. The 1536 x 2048 tablet takes
    // 2048 / 1920 = 1.0667 rather than 1536 / 1080 = 1.4222, so its canvas is 1440 reference
    // pixels wide and the badge's right edge lies at (1440 - 20) * 1.0667 = 1514.67.
    int screenWidth, screenHeight;
    // Anchors and pivot are fractions of a rectangle, the last two are reference pixels. sizeDelta
    // is added to the distance between the anchors: with equal anchors it is the size itself, and
    // stretched over 1080 a delta of -40 leaves 1040.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels
};

// Reference layouts: a 200 x 100 corner badge 20/30 in from the bottom-left and from the
// top-right, a 400 x 200 box 100 above the centre, a panel stretched with margins of 20 and a
// bar stretched along the bottom edge. 390 x 844 has scale 390/1080 and a canvas 2337 high.
const LayoutCase kLayoutCases[] = {
    {"bottom-left 540x960", 540, 960, {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}, {10, 15, 100, 50}},
    {"bottom-left 1080x1920", 1080, 1920, {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}, {20, 30, 200, 100}},
    {"bottom-left 390x844",
     390,
     844,
     {0, 0},
     {0, 0},
     {0, 0},
     {20, 30},
     {200, 100},
     {7.2222f, 10.8333f, 72.2222f, 36.1111f}},
    {"top-right 540x960", 540, 960, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {430, 895, 100, 50}},
    {"top-right 1080x1920", 1080, 1920, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {860, 1790, 200, 100}},
    {"top-right 390x844",
     390,
     844,
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -30},
     {200, 100},
     {310.5556f, 797.0556f, 72.2222f, 36.1111f}},
    {"top-right 1536x2048 tablet",
     1536,
     2048,
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -30},
     {200, 100},
     {1301.3333f, 1909.3333f, 213.3333f, 106.6667f}},
    {"centre 540x960", 540, 960, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 100}, {400, 200}, {170, 480, 200, 100}},
    {"centre 1080x1920", 1080, 1920, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 100}, {400, 200}, {340, 960, 400, 200}},
    {"centre 390x844",
     390,
     844,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 100},
     {400, 200},
     {122.7778f, 422, 144.4444f, 72.2222f}},
    {"stretched 540x960", 540, 960, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {10, 10, 520, 940}},
    {"stretched 1080x1920", 1080, 1920, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
    {"stretched 390x844",
     390,
     844,
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-40, -40},
     {7.2222f, 7.2222f, 375.5556f, 829.5556f}},
    {"bottom bar 540x960", 540, 960, {0, 0}, {1, 0}, {.5f, 0}, {0, 50}, {0, 150}, {0, 25, 540, 75}},
    {"bottom bar 1080x1920", 1080, 1920, {0, 0}, {1, 0}, {.5f, 0}, {0, 50}, {0, 150}, {0, 50, 1080, 150}},
    {"bottom bar 390x844", 390, 844, {0, 0}, {1, 0}, {.5f, 0}, {0, 50}, {0, 150}, {0, 18.0556f, 390, 54.1667f}},
};

// Checks the four numbers separately without stopping, so one failure shows all that differ, each
// labelled with what.
void expectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    // The expected values are rounded to four decimals, such as 72.2222, so exact equality would
    // fail. A hundredth of a pixel covers the rounding and still catches a real shift.
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

}  // namespace

TEST(RectTransformLayoutTest, AnchoredElementsLandWhereTheReferenceLayoutPutsThemAndStayOnScreen) {
    for (const LayoutCase& c : kLayoutCases) {
        // A new scene per row, so that the screen size is the row's own and no element of an
        // earlier row is left in the canvas.
        UiTestScene ui(c.screenWidth, c.screenHeight);
        Object& element = ui.canvas().addChild(Object::create("element"));
        auto& rect = element.addComponent<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;

        std::optional<Rect> onScreen = rect.screenRect();
        // The lines below dereference the optional, so a missing rectangle has to end the test
        // here. That also skips the rows still to come.
        ASSERT_TRUE(onScreen) << c.name;
        expectRectNear(*onScreen, c.expected, c.name);
        // Elements may touch the screen edge exactly, as the bottom bar does at x 0 with the full
        // width, so the bounds get the same slack as the comparison.
        EXPECT_GE(onScreen->x, -0.01f) << c.name;
        EXPECT_GE(onScreen->y, -0.01f) << c.name;
        EXPECT_LE(onScreen->max().x, c.screenWidth + 0.01f) << c.name;
        EXPECT_LE(onScreen->max().y, c.screenHeight + 0.01f) << c.name;
    }
}

TEST(RectTransformLayoutTest, ThePivotIsThePointTheAnchoredPositionPlaces) {
    struct PivotCase {
        Vec2 pivot;
        Rect expected;
    };
    // A 200 x 100 element anchored at the centre (540, 960) with no offset.
    const PivotCase cases[] = {
        {{0, 0}, {540, 960, 200, 100}},
        {{1, 1}, {340, 860, 200, 100}},
        {{.5f, .5f}, {440, 910, 200, 100}},
        {{.5f, 0}, {440, 960, 200, 100}},
    };
    for (const PivotCase& c : cases) {
        UiTestScene ui;
        auto& rect = ui.canvas().addChild(Object::create("element")).addComponent<RectTransform>();
        rect.pivot = c.pivot;
        rect.sizeDelta = {200, 100};
        expectRectNear(*rect.screenRect(), c.expected,
                       "pivot " + std::to_string(c.pivot.x) + "," + std::to_string(c.pivot.y));
    }
}

TEST(RectTransformLayoutTest, LocalScaleGrowsAnElementAboutItsPivotAndCarriesItsChildren) {
    UiTestScene ui(540, 960);  // half scale: reference pixels count half
    Object& canvas = ui.canvas();
    Object& panel = canvas.addChild(Object::create("panel"));
    auto& panelRect = panel.addComponent<RectTransform>();
    panelRect.sizeDelta = {400, 200};                           // centred: reference (340, 860) to (740, 1060)
    Object& badge = ui.box(panel, "badge", 300, 150, 100, 50);  // the panel's top-right corner

    panel.transform().setLocalScale({1.5f, 1.5f, 1});
    // The panel grows about its centre (270, 480 on screen): 300 x 150 pixels.
    expectRectNear(*panelRect.screenRect(), {120, 405, 300, 150}, "scaled panel");
    // The badge keeps its place in the panel's corner and grows with it.
    expectRectNear(*badge.getComponent<RectTransform>()->screenRect(), {345, 517.5f, 75, 37.5f},
                   "badge in scaled panel");

    // A scale on the badge itself turns about its own pivot, its bottom-left corner here.
    panel.transform().setLocalScale({1, 1, 1});
    badge.transform().setLocalScale({2, 2, 1});
    expectRectNear(*badge.getComponent<RectTransform>()->screenRect(), {320, 505, 100, 50}, "scaled badge");
}

// A 132-pixel button with a minimum of 44 points, with a 66-pixel icon in its middle, in the
// corner of a phone column: where it shows at least that size it is left as laid out; on a
// column too small (a phone on its side) it grows about its pivot, icon and all, to 44 points.
TEST(RectTransformLayoutTest, AMinimumSizeInPointsGrowsASmallTouchTargetAboutItsPivotWithItsChildren) {
    struct Case {
        const char* name;
        Screen screen;
        Rect button, icon;  // screen pixels
    } cases[] = {
        // 390 x 844 CSS pixels at two device pixels each: 132 reference pixels are 47.7 points.
        {"upright phone",
         {780, 1688, {}, 2},
         {0, 1688 - 95.33f, 95.33f, 95.33f},
         {23.83f, 1688 - 71.5f, 47.67f, 47.67f}},
        // 219 x 390 CSS pixels (the column of a phone on its side): 27 points, grown to 44.
        {"phone on its side", {438, 780, {}, 2}, {0, 780 - 88, 88, 88}, {22, 780 - 66, 44, 44}},
        // The same pixels with one pixel a point: 53.5 points, left alone.
        {"desktop window", {438, 780}, {0, 780 - 53.53f, 53.53f, 53.53f}, {13.38f, 780 - 40.15f, 26.77f, 26.77f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui(c.screen.width, c.screen.height);
        ui.world.screen() = c.screen;
        Object& canvas = ui.canvas();
        Object& button = canvas.addChild(Object::create("button"));
        auto& rect = button.addComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.sizeDelta = {132, 132};
        rect.minimumPoints = 44;
        Object& icon = ui.box(button, "icon", 33, 33, 66, 66);
        expectRectNear(*rect.screenRect(), c.button, "button");
        expectRectNear(*icon.getComponent<RectTransform>()->screenRect(), c.icon, "icon");
    }
}

TEST(RectTransformLayoutTest, AStretchedChildFillsItsParentMinusItsSizeDelta) {
    UiTestScene ui;
    Object& panel = ui.box(ui.canvas(), "panel", 100, 200, 600, 400);
    Object& fill = panel.addChild(Object::create("fill"));
    auto& rect = fill.addComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // With the anchors on the parent's corners the size is 600 - 20 = 580 by 400 - 40 = 360. The
    // rectangle is centred on the parent's centre (400, 400) moved 5 to the right, so x is 405 -
    // 290 = 115 and y is 400 - 180 = 220.
    rect.sizeDelta = {-20, -40};
    rect.anchoredPosition = {5, 0};
    expectRectNear(*rect.screenRect(), {115, 220, 580, 360}, "fill");
}

TEST(RectTransformLayoutTest, AnElementOutsideAnyCanvasHasNoScreenRectangle) {
    UiTestScene ui;
    Object& loose = ui.scene.createObject("loose");
    Object& child = loose.addChild(Object::create("child"));
    // No ancestor carries a Canvas, so there is no scale or root rectangle to lay out against. The
    // answer is an empty optional, which callers must test before they dereference it.
    EXPECT_FALSE(child.addComponent<RectTransform>().screenRect());
}

TEST(RectTransformLayoutTest, AnObjectWithoutARectTransformPassesItsParentsRectangleOn) {
    UiTestScene ui;
    Object& panel = ui.box(ui.canvas(), "panel", 100, 200, 600, 400);
    // The group gets no RectTransform on purpose. Its child is laid out against the panel, so
    // offset 0, 0 lands on the panel's corner (100, 200) and not on the canvas corner.
    Object& group = panel.addChild(Object::create("group"));
    Object& corner = ui.box(group, "corner", 0, 0, 50, 50);
    expectRectNear(*corner.getComponent<RectTransform>()->screenRect(), {100, 200, 50, 50}, "corner");
}

TEST(RectTransformLayoutTest, OnAScreenWithANotchEdgeAnchoredElementsStayInsideTheSafeArea) {
    // A 1170 x 2532 phone whose notch takes 141 pixels at the top and whose home bar takes 102
    // at the bottom; a landscape one with the notch on the left.
    struct SafeCase {
        const char* name;
        Screen screen;
    };
    const SafeCase cases[] = {
        {"portrait notch", {1170, 2532, {0, 0, 141, 102}}},
        {"landscape notch", {2532, 1170, {141, 141, 0, 63}}},
        {"no insets", {1170, 2532, {}}},
    };
    for (const SafeCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        // The screen is replaced before the canvas is made and before any rectangle is asked for,
        // so the layout below uses the insets of this case.
        ui.world.screen() = c.screen;
        const SafeInsets& safe = c.screen.safeArea;
        // Screen y grows upwards, so the bottom inset moves the origin and the top inset only
        // shortens the height. In the portrait case the area starts at y 102, is 2532 - 141 - 102
        // = 2289 high and ends at 2391.
        Rect area{static_cast<float>(safe.left), static_cast<float>(safe.bottom),
                  static_cast<float>(c.screen.width - safe.left - safe.right),
                  static_cast<float>(c.screen.height - safe.top - safe.bottom)};
        Object& canvas = ui.canvas();
        // Adds a 520 x 120 element whose two anchors coincide, so its size doesn't depend on the
        // parent. The reference it returns is to a component of a child of the canvas and stays
        // usable after the lambda ends.
        auto place = [&](const char* name, Vec2 anchor, Vec2 pivot, Vec2 at) -> RectTransform& {
            auto& rect = canvas.addChild(Object::create(name)).addComponent<RectTransform>();
            rect.anchorMin = rect.anchorMax = anchor;
            rect.pivot = pivot;
            rect.anchoredPosition = at;
            rect.sizeDelta = {520, 120};
            return rect;
        };
        Rect top = *place("top bar", {0.5f, 1}, {0.5f, 1}, {0, 0}).screenRect();
        Rect bottom = *place("bottom bar", {0.5f, 0}, {0.5f, 0}, {0, 0}).screenRect();
        // The centre is that of the safe area, not of the screen: in the portrait case y is 102 +
        // 2289 / 2 = 1246.5, while the middle of the screen is 1266.
        Rect centre = *place("centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}).screenRect();
        EXPECT_NEAR(top.max().y, area.max().y, 0.01f);
        EXPECT_NEAR(bottom.y, area.y, 0.01f);
        EXPECT_NEAR(centre.center().x, area.center().x, 0.01f);
        EXPECT_NEAR(centre.center().y, area.center().y, 0.01f);
        // The whole reference frame fits the safe area.
        float scale = Canvas::scaleFor(c.screen);
        // The landscape case shows why the scale must come from the safe area: 1170 / 1920 would
        // make the frame 1170 pixels high, but only 1170 - 63 = 1107 remain above the bottom
        // inset.
        EXPECT_LE(Canvas::kReferenceWidth * scale, area.width + 0.01f);
        EXPECT_LE(Canvas::kReferenceHeight * scale, area.height + 0.01f);
    }
}

TEST(RectTransformLayoutTest, InsetsThatLeaveNoRoomAreIgnored) {
    // The first insets take 500 + 500 from a height of 960, which would leave a negative height.
    // The second has a negative inset. Both fall back to the full screen, whose scale is 540 /
    // 1080 = 0.5.
    for (SafeInsets bad : {SafeInsets{0, 0, 500, 500}, SafeInsets{-10, 0, 0, 0}}) {
        Screen screen{540, 960, bad};
        EXPECT_EQ(Canvas::screenRectFor(screen), (Rect{0, 0, 540, 960}));
        EXPECT_FLOAT_EQ(Canvas::scaleFor(screen), 0.5f);
    }
}
