// The canvas scale rule: the whole 1080 x 1920 reference frame fits on any screen, and the
// canvas grows along the screen's longer side.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"

using namespace engine;

TEST(CanvasScaleTest, TheReferenceFrameFitsTheScreenAndTheCanvasGrowsAlongTheSpareSide) {
    struct ScaleCase {
        Screen screen;
        float scale;
        Vec2 canvasSize;
    };
    const ScaleCase cases[] = {
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 1920}, 1, {1080, 1920}},
        {{390, 844}, 390.0f / 1080, {1080, 2337.2308f}},     // a tall phone: more canvas height
        {{1536, 2048}, 2048.0f / 1920, {1440, 1920}},        // a tablet: more canvas width
        {{1920, 1080}, 1080.0f / 1920, {3413.3333f, 1920}},  // a desktop window on its side
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        EXPECT_NEAR(Canvas::scaleFor(c.screen), c.scale, 1e-5);
        Vec2 size = Canvas::sizeFor(c.screen);
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01);
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01);
        EXPECT_LE(Canvas::kReferenceWidth * c.scale, c.screen.width + 0.01f);
        EXPECT_LE(Canvas::kReferenceHeight * c.scale, c.screen.height + 0.01f);
    }
}

TEST(CanvasScaleTest, AnEmptyScreenKeepsAUsableScale) {
    EXPECT_EQ(Canvas::scaleFor({0, 0}), 1);
    EXPECT_EQ(Canvas::sizeFor({0, 600}), (Vec2{1080, 1920}));
}
