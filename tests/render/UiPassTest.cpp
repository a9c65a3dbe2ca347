// The world's canvases on screen: images land on their layout rects at phone sizes, texts keep
// their ink inside their rects (aligned, outlined, bold, too long), hidden elements draw
// nothing, later elements cover earlier ones and the 3D scene, a popped scale grows an element.
#include <algorithm>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using rendertest::describe;
using rendertest::near;

namespace {

// Each test builds elements on a canvas in reference pixels, renders the world with `frame()`, and
// converts the same rects to screen pixels with `onScreen` to look at the image. Most checks count
// pixels of a known colour inside and outside a rect, so they hold without a stored picture to
// compare with. Loops over cases start each one from `freshScene()`, which takes the camera away
// as well, so the camera has to be placed again before drawing.
constexpr Color kPanel{0.95f, 0.55f, 0.2f, 1};
constexpr Color kInk{0.05f, 0.1f, 0.45f, 1};
constexpr Color kRim{1, 1, 1, 1};

// Pixels of the frame inside and outside a rect that match a test.
struct Count {
    int inside = 0, outside = 0;
};

// The rect is half open: one at x = 100 with width 200 owns columns 100 to 299, so rects that
// touch share no pixel. Image and rect both count y up from the bottom row.
Count countPixels(const platform::Image& image, const Rect& r, const std::function<bool(platform::Rgba)>& match) {
    Count n;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (!match(image.at(x, y))) continue;
            bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
            ++(inside ? n.inside : n.outside);
        }
    return n;
}

class UiPassTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip inside the base `SetUp` returns only from that function, so this one must check
        // for it before it touches the scene.
        if (!IsSkipped()) camera({0, 0, -5}, {0, 0, 0});
    }

    // Each call makes another canvas. Elements that belong on the same one need the returned
    // reference kept, as the covering test does with `root`.
    Object& canvas() {
        Object& o = scene().createObject("Canvas");
        o.addComponent<Canvas>();
        return o;
    }
    // An element whose bottom-left corner sits at (x, y) of its parent, in reference pixels.
    Object& box(Object& parent, const std::string& name, float x, float y, float width, float height) {
        Object& o = parent.addChild(Object::create(name));
        auto& rect = o.addComponent<RectTransform>();
        // With both anchors and the pivot at the parent's corner, `anchoredPosition` is the
        // element's own bottom-left corner and `sizeDelta` is its full size.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return o;
    }
    Image& image(Object& o, Color color, float cornerRadius = 0) {
        auto& i = o.addComponent<Image>();
        i.color = color;
        i.cornerRadius = cornerRadius;
        return i;
    }
    // The text is always in `kInk`, because `inkOf` looks for that colour alone.
    Text& text(Object& o, const std::string& s, float fontSize) {
        auto& t = o.addComponent<Text>();
        t.setText(s);
        t.fontSize = fontSize;
        t.color = kInk;
        return t;
    }
    // A reference-pixel rect in screen pixels at the current screen (the canvas scale).
    Rect onScreen(float x, float y, float width, float height) {
        // The scale is read at the time of the call, so a rect worked out before a resize is
        // stale. At a scale of 0.5, the rect (200, 400, 600, 300) becomes (100, 200, 300, 150).
        float k = Canvas::scaleFor(world_.screen());
        return {x * k, y * k, width * k, height * k};
    }
    // Counts nearly pure ink only; blended pixels at the edges of glyphs fall outside the
    // tolerance and are left out.
    Count inkOf(const platform::Image& frame, const Rect& r) {
        return countPixels(frame, r, [](platform::Rgba p) { return near(p, kInk, 8); });
    }
    // Counts whatever differs from the background by more than 1, so faint edges, outlines and
    // fills are included. That makes it the stricter test for paint that strays outside a rect.
    Count paintOf(const platform::Image& frame, const Rect& r) {
        return countPixels(frame, r, [](platform::Rgba p) { return !near(p, kBackground, 1); });
    }
};

TEST_F(UiPassTest, AnImageLandsOnItsRectAsTheReferenceLayoutScalesToTheScreen) {
    struct Size {
        int width, height;
    };
    Object& panel = box(canvas(), "Panel", 200, 400, 600, 300);
    image(panel, kPanel, 60);
    for (Size size : {Size{540, 960}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        resize(size.width, size.height);
        // Taken after the resize, so the expected rect and radius follow the new screen, while the
        // panel was set up only once and has to be laid out anew.
        Rect r = onScreen(200, 400, 600, 300);
        float radius = onScreen(0, 0, 60, 0).width;
        rendertest::expectRoundedRectAt(frame(), r.x, r.y, r.width, r.height, radius, kPanel, kBackground);
    }
}

TEST_F(UiPassTest, TextKeepsItsInkInsideItsRectHoweverItIsSetUp) {
    // Without a font no glyphs could be drawn, and the ink counts below would fail for a reason
    // that has nothing to do with layout.
    ASSERT_NE(renderer_->font(), nullptr) << "the build's font must load";
    struct Case {
        const char* name;
        const char* text;
        HorizontalAlignment align;
        VerticalAlignment verticalAlign;
        float outlineWidth;
        bool bold;
    };
    // The first three strings are the same, so alignment, weight and outline are what differ. The
    // last is far wider than 840 at size 120; how it is made to fit is left open, only that it
    // does.
    const Case cases[] = {
        {"centred", "LEVEL 12", HorizontalAlignment::Center, VerticalAlignment::Middle, 0, false},
        {"top left, bold", "LEVEL 12", HorizontalAlignment::Left, VerticalAlignment::Top, 0, true},
        {"bottom right, outlined", "LEVEL 12", HorizontalAlignment::Right, VerticalAlignment::Bottom, 8, true},
        {"far too long for its rect", "SEAT EVERY PASSENGER BEFORE TAKE-OFF", HorizontalAlignment::Center,
         VerticalAlignment::Middle, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        camera({0, 0, -5}, {0, 0, 0});
        Object& label = box(canvas(), "Label", 120, 800, 840, 260);
        Text& t = text(label, c.text, 120);
        t.horizontalAlignment = c.align;
        t.verticalAlignment = c.verticalAlign;
        t.outlineWidth = c.outlineWidth;
        t.outlineColor = kRim;
        t.bold = c.bold;
        platform::Image frame = this->frame();
        Rect r = onScreen(120, 800, 840, 260);
        // The minimum keeps the next check from passing on an empty picture, which also has
        // nothing outside the rect.
        EXPECT_GT(inkOf(frame, r).inside, 800);
        EXPECT_EQ(paintOf(frame, r).outside, 0);
    }
}

TEST_F(UiPassTest, AlignmentPutsTheInkOnItsSideOfTheRect) {
    ASSERT_NE(renderer_->font(), nullptr);
    struct Case {
        const char* name;
        HorizontalAlignment align;
        VerticalAlignment verticalAlign;
        float fromX, toX, fromY, toY;  // the part of the rect, in fractions, that holds the ink
    };
    const Case cases[] = {
        {"left", HorizontalAlignment::Left, VerticalAlignment::Middle, 0, 0.5f, 0, 1},
        {"right", HorizontalAlignment::Right, VerticalAlignment::Middle, 0.5f, 1, 0, 1},
        {"top", HorizontalAlignment::Center, VerticalAlignment::Top, 0, 1, 0.5f, 1},
        {"bottom", HorizontalAlignment::Center, VerticalAlignment::Bottom, 0, 1, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        camera({0, 0, -5}, {0, 0, 0});
        // The rect is much larger than the two letters, so they fit wholly in any half of it.
        Object& label = box(canvas(), "Label", 40, 600, 1000, 600);
        Text& t = text(label, "GO", 160);
        t.horizontalAlignment = c.align;
        t.verticalAlignment = c.verticalAlign;
        platform::Image frame = this->frame();
        Rect whole = onScreen(40, 600, 1000, 600);
        // Takes the fractions of the whole rect. For "right", 0.5 to 1 of a rect from 40 to 1040
        // gives 540 to 1040 in reference pixels, at full height.
        Rect side{whole.x + c.fromX * whole.width, whole.y + c.fromY * whole.height, (c.toX - c.fromX) * whole.width,
                  (c.toY - c.fromY) * whole.height};
        Count ink = inkOf(frame, side);
        EXPECT_GT(ink.inside, 300);
        // Not one ink pixel may cross the middle line, so text that is merely nudged towards its
        // side fails.
        EXPECT_EQ(ink.outside, 0);
    }
}

TEST_F(UiPassTest, BoldAndOutlineShowAsHeavierInkAndARimAroundIt) {
    ASSERT_NE(renderer_->font(), nullptr);
    // Every variant is drawn alone in a new scene and returned as an image, so the three can be
    // compared after all are drawn and differ only in weight and outline.
    auto draw = [&](bool bold, float outline) {
        freshScene();
        camera({0, 0, -5}, {0, 0, 0});
        Text& t = text(box(canvas(), "Label", 100, 800, 880, 300), "TAP TO START", 110);
        t.bold = bold;
        t.outlineWidth = outline;
        t.outlineColor = kRim;
        return frame();
    };
    Rect r = onScreen(100, 800, 880, 300);
    auto rim = [](platform::Rgba p) { return near(p, kRim, 8); };
    platform::Image regular = draw(false, 0), bold = draw(true, 0), outlined = draw(false, 10);
    // Bold must add over a tenth: if the regular text has 1000 ink pixels, the bold one needs more
    // than 1100.
    EXPECT_GT(inkOf(bold, r).inside, inkOf(regular, r).inside * 11 / 10);
    // The plain text shows no rim colour at all, so the rim pixels counted in the outlined picture
    // come from the outline.
    EXPECT_EQ(countPixels(regular, r, rim).inside, 0);
    EXPECT_GT(countPixels(outlined, r, rim).inside, inkOf(regular, r).inside / 2);
}

TEST_F(UiPassTest, HiddenElementsDrawNothing) {
    struct Case {
        const char* name;
        std::function<void(Object& panel, Object& title)> hide;
    };
    const Case cases[] = {
        {"inactive panel", [](Object& panel, Object&) { panel.setActive(false); }},
        {"inactive above the panel", [](Object& panel, Object&) { panel.parent()->setActive(false); }},
        {"disabled image and text",
         [](Object& panel, Object& title) {
             panel.getComponent<Image>()->setEnabled(false);
             title.getComponent<Text>()->setEnabled(false);
         }},
        {"clear colour, empty text",
         [](Object& panel, Object& title) {
             // Everything stays active and enabled here; full transparency and an empty string
             // alone have to leave no trace.
             panel.getComponent<Image>()->color.a = 0;
             title.getComponent<Text>()->setText("");
         }},
        {"disabled canvas", [](Object& panel, Object&) { panel.parent()->getComponent<Canvas>()->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        camera({0, 0, -5}, {0, 0, 0});
        // The panel spans the whole 1080 x 1920 reference area, so anything still drawn would show
        // up in the count.
        Object& panel = box(canvas(), "FullscreenFail", 0, 0, 1080, 1920);
        image(panel, kPanel);
        Object& title = box(panel, "Title", 100, 900, 880, 200);
        text(title, "OOPS!", 120);
        c.hide(panel, title);
        platform::Image frame = this->frame();
        EXPECT_EQ(paintOf(frame, onScreen(0, 0, 1080, 1920)).inside, 0);
    }
}

TEST_F(UiPassTest, LaterElementsCoverEarlierOnesAndTheCabin) {
    // Without lighting, the box shows its plain colour, which can be compared directly.
    unlit();
    shape(ShapeKind::Box, {0, 0, 0}, {10, 10, 1}, {0, 0.8f, 0, 1});
    // Both images share one canvas, so the order in which they were added decides which is on top.
    Object& root = canvas();
    image(box(root, "Back", 100, 100, 800, 800), kPanel);
    image(box(root, "Front", 300, 300, 400, 400), kInk);
    platform::Image frame = this->frame();
    Rect front = onScreen(300, 300, 400, 400), back = onScreen(100, 100, 800, 800);
    // The middle of the front image also lies within the back one, so the ink colour here proves
    // the order.
    EXPECT_TRUE(near(frame.at(static_cast<int>(front.center().x), static_cast<int>(front.center().y)), kInk));
    // Four pixels in from its corner, the back image is clear of both its own edge and the front
    // image.
    EXPECT_TRUE(near(frame.at(static_cast<int>(back.x + 4), static_cast<int>(back.y + 4)), kPanel));
    EXPECT_TRUE(near(frame.at(500, 900), {0, 0.8f, 0, 1})) << "the cabin shows where no element is";
}

TEST_F(UiPassTest, APoppedScaleGrowsTheElementAboutItsPivot) {
    Object& badge = box(canvas(), "Badge", 540, 960, 200, 200);
    // `box` put the pivot at the corner; moving it to the middle makes (540, 960) the centre. The
    // 200-wide element then spans 440 to 640, and at scale 2 it spans 340 to 740 about the same
    // point.
    badge.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    image(badge, kPanel);
    Rect normal = onScreen(440, 860, 200, 200), popped = onScreen(340, 760, 400, 400);
    Count before = paintOf(frame(), normal);
    badge.transform().setLocalScale({2, 2, 1});
    platform::Image frame = this->frame();
    Count after = paintOf(frame, popped);
    EXPECT_EQ(before.outside, 0);
    EXPECT_EQ(after.outside, 0);
    // Twice the width and height is four times the area. For 10,000 pixels before, 40,000 are
    // expected, within 500.
    EXPECT_NEAR(after.inside, 4 * before.inside, before.inside / 20);
}

TEST_F(UiPassTest, AButtonStandsOnADarkerLipBelowIt) {
    Object& start = box(canvas(), "StartButtonGreen", 190, 200, 700, 190);
    // A radius of 95 is half the height of 190, so the ends are half circles. The checks below use
    // the middle column, where the lower edge is straight.
    image(start, kPanel, 95);
    start.addComponent<Button>();
    platform::Image frame = this->frame();
    Rect r = onScreen(190, 200, 700, 190);
    int x = static_cast<int>(r.center().x);
    // Two pixels above the lower edge is still the button's own face; the lip has to lie outside
    // the rect.
    EXPECT_TRUE(near(frame.at(x, static_cast<int>(r.y + 2)), kPanel));
    platform::Rgba lip = frame.at(x, static_cast<int>(r.y - 2));
    EXPECT_FALSE(near(lip, kBackground, 4)) << describe(lip);
    // The panel's red is 0.95 * 255, cut to 242, so the lip's red must be under 212.
    EXPECT_LT(lip.r, static_cast<int>(kPanel.r * 255) - 30) << "the lip is darker: " << describe(lip);
    // Twenty pixels down the background is back, which bounds the depth of the lip.
    EXPECT_TRUE(near(frame.at(x, static_cast<int>(r.y - 20)), kBackground)) << "and shallow";
}

}  // namespace
