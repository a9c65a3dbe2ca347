// Text layout on the baked metrics: `size` is the height from ascender to descender, the
// same measure the atlas was baked at, so a size equals a pixel height on screen.
#include "render/TextLayout.h"

#include <algorithm>

namespace render {

using engine::HorizontalAlign;
using engine::VerticalAlign;

namespace {

// Visits at least once: empty text gives one empty line, and a trailing '\n' gives an empty last
// line, so "a\n" counts as two lines in both measuring and placing.
template <class Visit>
void forEachLine(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// Baseline to baseline distance; descent is subtracted because it is negative below the baseline.
float lineAdvance(const FontAtlas& font, float scale) {
    return (font.ascent() - font.descent() + font.lineGap()) * scale;
}

}  // namespace

float TextLayout::lineWidth(const FontAtlas& font, std::string_view line, float scale) {
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += font.glyph(line[i]).advance;
        // Kerning belongs to pairs within the line, so the last glyph adds none. The pen in layout
        // must step the same way, or centred and right-aligned lines drift.
        if (i + 1 < line.size()) width += font.kerning(line[i], line[i + 1]);
    }
    return width * scale;
}

engine::Vec2 TextLayout::measure(const FontAtlas& font, std::string_view text, float size) {
    float scale = size / font.pixelHeight();
    float widest = 0;
    int lines = 0;
    forEachLine(text, [&](std::string_view line) {
        widest = std::max(widest, lineWidth(font, line, scale));
        ++lines;
    });
    // The gap lies only between lines, so the last one is taken off: with ascent 40, descent -10,
    // gap 5 and scale 1, two lines give 2 * 55 - 5 = 105.
    return {widest, lines * lineAdvance(font, scale) - font.lineGap() * scale};
}

void TextLayout::layout(const FontAtlas& font, std::string_view text, float size, const TextBox& box,
                        HorizontalAlign align, VerticalAlign verticalAlign, std::vector<GlyphQuad>& out) {
    float scale = size / font.pixelHeight();
    float blockHeight = measure(font, text, size).y;
    // In the middle case a block of 60 in a box of 100 at y 0 has its top at 80, leaving 20 on
    // both sides; a taller block overhangs both edges equally.
    float blockTop = verticalAlign == VerticalAlign::Top      ? box.y + box.height
                     : verticalAlign == VerticalAlign::Bottom ? box.y + blockHeight
                                                              : box.y + (box.height + blockHeight) / 2;
    float baseline = blockTop - font.ascent() * scale;
    forEachLine(text, [&](std::string_view line) {
        float width = lineWidth(font, line, scale);
        float pen = align == HorizontalAlign::Left    ? box.x
                    : align == HorizontalAlign::Right ? box.x + box.width - width
                                                      : box.x + (box.width - width) / 2;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = font.glyph(line[i]);
            // Glyphs without width, such as a space, give no quad but still move the pen. The v
            // coordinates are swapped because v0 belongs to the glyph's top.
            if (g.right > g.left)
                out.push_back({pen + g.left * scale, baseline + g.bottom * scale, pen + g.right * scale,
                               baseline + g.top * scale, g.u0, g.v1, g.u1, g.v0});
            pen += g.advance * scale;
            if (i + 1 < line.size()) pen += font.kerning(line[i], line[i + 1]) * scale;
        }
        baseline -= lineAdvance(font, scale);
    });
}

}  // namespace render
