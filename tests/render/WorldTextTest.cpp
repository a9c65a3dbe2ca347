// Text standing in the cabin: drawn in its colour where its object is, outlined when asked,
// and every change of string reported on the trace.
#include "engine/core/Trace.h"
#include "engine/look/WorldText.h"
#include "render/TextLayout.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using rendertest::near;

namespace {

// Red 0.8 comes to 204 of 255 and green 0.1 to about 26, both under the 240 that whitePixels asks
// for, so plain ink does not count as outline.
constexpr Color kInk{0.8f, 0.1f, 0.2f, 1};

class WorldTextTest : public rendertest::RenderTest {};

TEST_F(WorldTextTest, TheTextIsDrawnAroundItsObjectAndNowhereElse) {
    Camera& cam = camera({0, 0, -5}, {0, 0, 0});
    Object& label = scene().createObject("Label");
    label.transform().setPosition({0.5f, 0.5f, 0});
    auto& text = label.addComponent<WorldText>();
    text.setText("Row 7");
    text.size = 0.6f;
    text.color = kInk;

    // The block is measured with the renderer's own font at the same size. Half of it on either
    // side of 0.5 gives the two corners, which fits only while the text is centred on its object.
    Vec2 block = render::TextLayout::measure(*renderer_->font(), text.text(), text.size);
    Vec3 low = cam.worldToScreenPoint({0.5f - block.x / 2, 0.5f - block.y / 2, 0});
    Vec3 high = cam.worldToScreenPoint({0.5f + block.x / 2, 0.5f + block.y / 2, 0});
    platform::Image image = frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Two spare pixels on each side keep letter edges that spill over the computed box
            // from counting as outside.
            bool in = x >= low.x - 2 && x <= high.x + 2 && y >= low.y - 2 && y <= high.y + 2;
            platform::Rgba p = image.at(x, y);
            // Gaps between letters and blended edges are not near the ink, so they add nothing to
            // the count.
            if (in) inside += near(p, kInk, 8);
            else
                outside += !near(p, kBackground, 1);
        }
    EXPECT_GT(inside, 800);
    EXPECT_EQ(outside, 0);
}

TEST_F(WorldTextTest, AnOutlinedTextShowsItsOutlineColour) {
    camera({0, 0, -5}, {0, 0, 0});
    auto& text = scene().createObject("Label").addComponent<WorldText>();
    text.setText("OK");
    text.size = 1.0f;
    text.color = kInk;
    // Renders a new frame on each call, so the second call sees the outline switched on after the
    // first.
    auto whitePixels = [&] {
        platform::Image image = frame();
        int n = 0;
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) n += image.rgba[i] > 240 && image.rgba[i + 1] > 240;
        return n;
    };
    EXPECT_EQ(whitePixels(), 0);
    text.outline = true;
    text.outlineColor = Color::white();
    EXPECT_GT(whitePixels(), 300);
}

TEST(WorldTextTrace, ANewStringIsTracedWithTheObjectPathAndARepeatIsNot) {
    World world;
    Object& root = world.createScene("s", 0).createObject("Pass");
    auto& text = root.addChild(Object::create("Name")).addComponent<WorldText>();
    // Capturing starts once the objects exist, so the lines counted below come from the three
    // setText calls: two new strings and one repeat.
    TraceCapture capture;
    text.setText("Ada Lovett");
    text.setText("Ada Lovett");
    text.setText("12C");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("event":"text_set","path":"/Pass/Name","text":"Ada Lovett")"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(R"("text":"12C")"), std::string::npos) << lines[1];
    EXPECT_EQ(text.text(), "12C");
}

}  // namespace
