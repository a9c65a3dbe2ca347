// The 2D drawing the UI layer feeds each frame: rounded rectangles and text runs in screen
// pixels (origin bottom-left, y up), painted over the cabin in the order they were given.
// What is recorded is drawn by the next frame and then forgotten.
#pragma once

#include <string_view>
#include <vector>

#include "render/QuadBatch.h"
#include "render/TextQuads.h"

namespace render {

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;  // (x, y) is the bottom-left corner
};

struct TextStyle {
    float fontSize = 48;  // line height in pixels
    engine::Color color = engine::Color::black();
    engine::HorizontalAlign align = engine::HorizontalAlign::Center;
    engine::VerticalAlign verticalAlign = engine::VerticalAlign::Middle;
    float outlineWidth = 0;  // pixels; 0 for none
    engine::Color outlineColor = engine::Color::white();
    bool bold = false;  // strokes thickened beyond the face's own weight
    // A run wider or taller than its box is drawn smaller (outline too) so that it stays inside.
    bool shrinkToFit = false;
};

class ScreenPainter {
public:
    void roundedRect(const PixelRect& rect, engine::Color color, float cornerRadius);
    // Text inside `box` aligned by the style; glyphs may reach past a box too small for them.
    void text(const PixelRect& box, std::string_view text, const TextStyle& style);

    void setFont(const FontAtlas* font) { font_ = font; }
    const QuadBatch& quads() const { return quads_; }
    void clear() { quads_.clear(); }

private:
    QuadBatch quads_;
    std::vector<GlyphQuad> scratch_;
    const FontAtlas* font_ = nullptr;
};

}  // namespace render
