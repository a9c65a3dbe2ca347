// The 2D layer the UI feeds: rounded rectangles land on their pixel rects at phone sizes,
// text runs put their colour inside their box and nowhere else.
#include "render/ScreenPainter.h"
#include "render/TextLayout.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using rendertest::near;

namespace {

// Paints rectangles and text through the renderer's screen painter, then reads the finished frame
// back and compares its pixels with colours and positions worked out in the test. Painting only
// queues work: the fixture's frame() draws what was queued and returns the image, so each test
// paints first and then asks for a frame. Coordinates are in pixels with y growing upwards, for
// the painter and the image alike.
constexpr Color kPanel{0.95f, 0.55f, 0.2f, 1};
constexpr Color kInk{0.05f, 0.1f, 0.45f, 1};

class ScreenPainterTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The base SetUp may skip the test, and a skip there returns only from that function, so
        // the camera is placed only after checking for it.
        if (!IsSkipped()) camera({0, 0, -5}, {0, 0, 0});
    }
};

TEST_F(ScreenPainterTest, RoundedRectsLandOnTheirPixelRectsAtPhoneSizes) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{540, 960}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        resize(size.width, size.height);
        // Scales one layout to both sizes: at 540 wide k is 1, at 1080 it is 2, so the rect
        // becomes 200, 400, 600 by 300 with radius 60.
        float k = size.width / 540.0f;
        render::PixelRect r{100 * k, 200 * k, 300 * k, 150 * k};
        float radius = 30 * k;
        renderer_->screen().roundedRect(r, kPanel, radius);
        rendertest::expectRoundedRectAt(frame(), r.x, r.y, r.width, r.height, radius, kPanel, kBackground);
    }
}

TEST_F(ScreenPainterTest, RectsPaintInTheOrderGiven) {
    renderer_->screen().roundedRect({100, 100, 200, 200}, kPanel, 0);
    renderer_->screen().roundedRect({150, 150, 100, 100}, kInk, 0);
    platform::Image image = frame();
    // (200, 200) lies in both rects, so the later one must win; (120, 120) lies only in the first.
    EXPECT_TRUE(near(image.at(200, 200), kInk));
    EXPECT_TRUE(near(image.at(120, 120), kPanel));
    EXPECT_TRUE(near(frame().at(200, 200), kBackground)) << "what was painted is drawn once";
}

// A wide rect is filled inside and works out its coverage only near its edges: where the two
// meet there must be no seam, whether the rect is see-through or not and wherever it lies.
TEST_F(ScreenPainterTest, ARectIsEvenInsideAndSoftAlongItsEdgesWithNoSeam) {
    // Fractional on purpose: the rect spans x 100.25 to 400.75 and y 200.2 to 320.3, so its edges
    // cut through pixels.
    const render::PixelRect r{100.25f, 200.2f, 300.5f, 120.1f};
    for (float alpha : {1.0f, 0.6f})
        for (float radius : {0.0f, 20.0f, r.height / 2}) {
            SCOPED_TRACE("alpha " + std::to_string(alpha) + ", radius " + std::to_string(radius));
            Color paint = kPanel;
            paint.a = alpha;
            // Blends one channel over the background: at alpha 0.6 the result is 0.6 of the paint
            // plus 0.4 of what lies under it.
            auto over = [&](float top, float under) { return top * alpha + under * (1 - alpha); };
            const Color inside{over(kPanel.r, kBackground.r), over(kPanel.g, kBackground.g),
                               over(kPanel.b, kBackground.b), 1};
            renderer_->screen().roundedRect(r, paint, radius);
            platform::Image image = frame();
            const int midX = static_cast<int>(r.x + r.width / 2), midY = static_cast<int>(r.y + r.height / 2);
            // Stays between the rounded ends and two pixels clear of them: for radius 20, x runs
            // from 122 to 377.
            for (int x = static_cast<int>(r.x + radius) + 2; x < static_cast<int>(r.x + r.width - radius) - 2; ++x)
                ASSERT_TRUE(near(image.at(x, midY), inside, 1))
                    << "middle row at " << x << " reads " << rendertest::describe(image.at(x, midY));
            for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; ++y)
                ASSERT_TRUE(near(image.at(midX, y), inside, 1))
                    << "middle column at " << y << " reads " << rendertest::describe(image.at(midX, y));
            // The bottom row, its pixel centres 0.3 inside, is partly covered, alike all along.
            const int row = static_cast<int>(r.y);
            const platform::Rgba edge = image.at(midX, row);
            EXPECT_FALSE(near(edge, inside, 4)) << "the edge row is partly covered";
            EXPECT_FALSE(near(edge, kBackground, 4)) << "the edge row is partly covered";
            // Starts beyond the corner's curve, where coverage changes from pixel to pixel; from
            // there red may differ from the middle's by one level at most.
            for (int x = static_cast<int>(r.x + radius) + 3; x < midX; ++x)
                ASSERT_LE(std::abs(image.at(x, row).r - edge.r), 1) << "bottom row at " << x;
        }
}

TEST_F(ScreenPainterTest, TextIsDrawnInsideItsBoxAndNowhereElse) {
    ASSERT_NE(renderer_->font(), nullptr) << "the build's font must load";
    struct Case {
        const char* name;
        HorizontalAlign align;
        VerticalAlign verticalAlign;
        float outline;
    };
    for (const Case& c : {Case{"centred", HorizontalAlign::Center, VerticalAlign::Middle, 0},
                          Case{"top left", HorizontalAlign::Left, VerticalAlign::Top, 0},
                          Case{"bottom right, outlined", HorizontalAlign::Right, VerticalAlign::Bottom, 4}}) {
        SCOPED_TRACE(c.name);
        render::PixelRect box{60, 300, 420, 200};
        render::TextStyle style;
        style.fontSize = 64;
        style.color = kInk;
        style.align = c.align;
        style.verticalAlign = c.verticalAlign;
        style.outlineWidth = c.outline;
        style.outlineColor = Color::white();
        renderer_->screen().text(box, "Seat 12A", style);
        platform::Image image = frame();
        int inkInside = 0, paintedOutside = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Half open, so the box holds x 60 to 479 and y 300 to 499.
                bool inside = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
                platform::Rgba p = image.at(x, y);
                // Glyph edges blended with the background or outline mostly miss this tolerance
                // and go uncounted; outside the box, even a faint change counts.
                if (inside) inkInside += near(p, kInk, 8);
                else
                    paintedOutside += !near(p, kBackground, 1);
            }
        // Without this floor, a frame with no text at all would pass the check below.
        EXPECT_GT(inkInside, 1500);
        EXPECT_EQ(paintedOutside, 0);
    }
}

}  // namespace
