// Turning a text run into glyph quads of a batch: layout, then each glyph placed through a
// matrix (identity for the screen, the object's transform for text in the cabin).
#pragma once

#include <string_view>
#include <vector>

#include "render/QuadBatch.h"
#include "render/TextLayout.h"

namespace render {

struct TextRun {
    std::string_view text;
    float size = 48;  // line height, in the units of `box`
    TextBox box;
    engine::HorizontalAlign align = engine::HorizontalAlign::Center;
    engine::VerticalAlign verticalAlign = engine::VerticalAlign::Middle;
    engine::Color color = engine::Color::black();
    engine::Color outlineColor = engine::Color::white();
    float outlineWidth = 0;  // in the units of `box`; 0 for none
    bool bold = false;
};

// How far the drawn text reaches past its laid-out glyphs (outline, bold), in the run's units.
float reachBeyondGlyphs(const FontAtlas& font, const TextRun& run);

// `scratch` keeps its capacity between calls so a steady frame does not allocate.
void appendText(QuadBatch& batch, std::vector<GlyphQuad>& scratch, const FontAtlas& font, const TextRun& run,
                const engine::Mat4& place);

}  // namespace render
