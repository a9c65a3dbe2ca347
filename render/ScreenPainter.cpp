// Screen-space rectangles and text runs into the screen layer's quads.
#include "render/ScreenPainter.h"

#include <algorithm>

#include "render/TextLayout.h"

namespace render {

namespace {

// Beyond this many pixels inside a straight edge a pixel is wholly covered.
constexpr float kEdgeBand = 1.5f;

QuadCorners cornersOf(float left, float bottom, float right, float top) {
    return {{{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}}};
}

}  // namespace

void ScreenPainter::roundedRect(const PixelRect& r, engine::Color color, float cornerRadius) {
    if (r.width <= 0 || r.height <= 0) return;
    const engine::Vec2 half{r.width / 2, r.height / 2};
    const float right = r.x + r.width, top = r.y + r.height;
    // The columns at the sides hold the round corners; only they and thin rows along the top
    // and bottom work out their edge. The inside is simply filled.
    const float side = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y)) + kEdgeBand;
    if (r.width <= 2 * side || r.height <= 2 * kEdgeBand) {
        quads_.roundedRect(cornersOf(r.x, r.y, right, top), half, cornerRadius, color);
        return;
    }
    const float innerLeft = r.x + side, innerRight = right - side;
    const float innerBottom = r.y + kEdgeBand, innerTop = top - kEdgeBand;
    // uv offsets from the centre at the inner lines.
    const float uLeft = innerLeft - r.x - half.x, uRight = innerRight - r.x - half.x;
    const float vBottom = innerBottom - r.y - half.y, vTop = innerTop - r.y - half.y;
    quads_.roundedRectPart(cornersOf(r.x, r.y, innerLeft, top), {-half.x, -half.y}, {uLeft, half.y}, half, cornerRadius,
                           color);
    quads_.roundedRectPart(cornersOf(innerRight, r.y, right, top), {uRight, -half.y}, half, half, cornerRadius, color);
    quads_.roundedRectPart(cornersOf(innerLeft, r.y, innerRight, innerBottom), {uLeft, -half.y}, {uRight, vBottom},
                           half, cornerRadius, color);
    quads_.roundedRectPart(cornersOf(innerLeft, innerTop, innerRight, top), {uLeft, vTop}, {uRight, half.y}, half,
                           cornerRadius, color);
    quads_.solid(cornersOf(innerLeft, innerBottom, innerRight, innerTop), color);
}

void ScreenPainter::text(const PixelRect& box, std::string_view text, const TextStyle& style) {
    if (!font_) return;  // no font could be loaded; that was reported once at start
    TextRun run;
    run.text = text;
    run.size = style.fontSize;
    run.box = {box.x, box.y, box.width, box.height};
    run.align = style.align;
    run.verticalAlign = style.verticalAlign;
    run.color = style.color;
    run.outlineColor = style.outlineColor;
    run.outlineWidth = style.outlineWidth;
    run.bold = style.bold;
    if (style.shrinkToFit && run.size > 0) {
        // Everything that makes up the text's extent grows with its size, so one factor fits it.
        float reach = 2 * reachBeyondGlyphs(*font_, run);
        engine::Vec2 needed = TextLayout::measure(*font_, text, run.size) + engine::Vec2{reach, reach};
        float fit = 1;
        if (needed.x > box.width) fit = std::min(fit, box.width / needed.x);
        if (needed.y > box.height) fit = std::min(fit, box.height / needed.y);
        fit = std::max(fit, 0.0f);
        run.size *= fit;
        run.outlineWidth *= fit;
    }
    appendText(quads_, scratch_, *font_, run, engine::Mat4::identity());
}

}  // namespace render
