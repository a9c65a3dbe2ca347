// Glyph quads from a laid-out run. The outline width becomes a step in stored distance,
// capped below the half of the field that lies outside the glyph.
#include "render/TextQuads.h"

#include <algorithm>

namespace render {

void appendText(QuadBatch& batch, std::vector<GlyphQuad>& scratch, const FontAtlas& font, const TextRun& run,
                const engine::Mat4& place) {
    if (run.text.empty() || run.size <= 0) return;
    scratch.clear();
    // The outline belongs to the text: the glyphs move in so that it stays inside the box too.
    float inset = std::max(run.outlineWidth, 0.0f);
    TextBox box{run.box.x + inset, run.box.y + inset, run.box.width - 2 * inset, run.box.height - 2 * inset};
    TextLayout::layout(font, run.text, run.size, box, run.align, run.verticalAlign, scratch);
    float bakedPixels = run.outlineWidth * font.pixelHeight() / run.size;
    float outline = std::clamp(bakedPixels * font.distancePerPixel(), 0.0f, 0.45f);
    for (const GlyphQuad& g : scratch) {
        QuadCorners c{{place.transformPoint({g.left, g.bottom, 0}), place.transformPoint({g.right, g.bottom, 0}),
                       place.transformPoint({g.right, g.top, 0}), place.transformPoint({g.left, g.top, 0})}};
        batch.glyph(c, g.u0, g.v0, g.u1, g.v1, run.color, run.outlineColor, outline);
    }
}

}  // namespace render
