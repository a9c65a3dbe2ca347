// Screen-space rectangles and text runs into the screen layer's quads.
#include "render/ScreenPainter.h"

#include <algorithm>

#include "render/TextLayout.h"

namespace render {

void ScreenPainter::roundedRect(const PixelRect& r, engine::Color color, float cornerRadius) {
    if (r.width <= 0 || r.height <= 0) return;
    QuadCorners c{{{r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}}};
    quads_.roundedRect(c, {r.width / 2, r.height / 2}, cornerRadius, color);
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
