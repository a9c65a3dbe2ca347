// Placing a string in a box: lines split at '\n', kerning, horizontal and vertical alignment.
// Gives one quad per visible glyph in the box's units, y up. No GL; shared by world text and
// screen text.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/look/TextAlignment.h"
#include "render/FontAtlas.h"

namespace render {

struct TextBox {
    float x = 0, y = 0, width = 0, height = 0;  // (x, y) is the bottom-left corner
};

struct GlyphQuad {
    float left, bottom, right, top;
    float u0, v0, u1, v1;
};

class TextLayout {
public:
    // Width of the widest line and height of the block at line height `size`.
    static engine::Vec2 measure(const FontAtlas& font, std::string_view text, float size);
    // Appends the glyphs of `text` at line height `size`, aligned in `box`.
    static void layout(const FontAtlas& font, std::string_view text, float size, const TextBox& box,
                       engine::HorizontalAlign align, engine::VerticalAlign verticalAlign, std::vector<GlyphQuad>& out);

private:
    static float lineWidth(const FontAtlas& font, std::string_view line, float scale);
};

}  // namespace render
