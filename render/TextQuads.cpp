// Glyph quads from a laid-out run. The outline width and the bold thickening become steps in
// stored distance, together capped below the half of the field that lies outside the glyph.
#include "render/TextQuads.h"

#include <algorithm>

namespace render {

namespace {

// How far bold moves each edge out, in baked pixels: about a sixth of a stroke of the face.
constexpr float kBoldBakedPixels = 1.0f;
constexpr float kMostOutsideDistance = 0.45f;

}  // namespace

float reachBeyondGlyphs(const FontAtlas& font, const TextRun& run) {
    float bold = run.bold ? kBoldBakedPixels * run.size / font.pixelHeight() : 0.0f;
    return std::max(run.outlineWidth, 0.0f) + bold;
}

void appendText(QuadBatch& batch, std::vector<GlyphQuad>& scratch, const FontAtlas& font, const TextRun& run,
                const engine::Mat4& place) {
    if (run.text.empty() || run.size <= 0) return;
    scratch.clear();
    // The outline and the bold growth belong to the text: the glyphs move in so that they stay
    // inside the box too.
    float inset = reachBeyondGlyphs(font, run);
    TextBox box{run.box.x + inset, run.box.y + inset, run.box.width - 2 * inset, run.box.height - 2 * inset};
    TextLayout::layout(font, run.text, run.size, box, run.align, run.verticalAlign, scratch);
    float bakedPixels = run.outlineWidth * font.pixelHeight() / run.size;
    float bold = run.bold ? kBoldBakedPixels * font.distancePerPixel() : 0.0f;
    float outline = std::clamp(bakedPixels * font.distancePerPixel(), 0.0f, kMostOutsideDistance - bold);
    for (const GlyphQuad& g : scratch) {
        QuadCorners c{{place.transformPoint({g.left, g.bottom, 0}), place.transformPoint({g.right, g.bottom, 0}),
                       place.transformPoint({g.right, g.top, 0}), place.transformPoint({g.left, g.top, 0})}};
        batch.glyph(c, g.u0, g.v0, g.u1, g.v1, run.color, run.outlineColor, outline, bold);
    }
}

}  // namespace render
