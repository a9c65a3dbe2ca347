// Baking the distance-field atlas with stb_truetype: one field per glyph, packed in shelves
// of falling height into a texture 512 texels wide and as tall as it needs.
#include "render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace render {

namespace {

constexpr int kAtlasWidth = 512;
constexpr int kPadding = 8;  // baked pixels of distance field around each glyph
constexpr unsigned char kOnEdge = 128;
constexpr float kValuePerPixel = static_cast<float>(kOnEdge) / kPadding;

struct Bitmap {
    unsigned char* data = nullptr;
    int width = 0, height = 0, xOffset = 0, yOffset = 0, x = 0, y = 0;
};

int glyphIndex(char c) {
    if (c < FontAtlas::kFirst || c > FontAtlas::kLast) c = '?';
    return c - FontAtlas::kFirst;
}

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::fromFile(const std::string& path, float pixelHeight) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::error("font: cannot read " + path + "; text will not be drawn");
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto atlas = fromTrueType(bytes, pixelHeight);
    if (!atlas) engine::Log::error("font: " + path + " is not a TrueType font; text will not be drawn");
    return atlas;
}

std::unique_ptr<FontAtlas> FontAtlas::fromTrueType(const std::vector<unsigned char>& ttf, float pixelHeight) {
    stbtt_fontinfo info;
    if (ttf.size() < 12 || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return nullptr;

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas->pixelHeight_ = pixelHeight;
    atlas->ascent_ = ascent * scale;
    atlas->descent_ = descent * scale;
    atlas->lineGap_ = lineGap * scale;
    atlas->distancePerPixel_ = kValuePerPixel / 255.0f;

    Bitmap bitmaps[kGlyphCount];
    for (int i = 0; i < kGlyphCount; ++i) {
        int codepoint = kFirst + i;
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&info, codepoint, &advance, &bearing);
        atlas->glyphs_[i].advance = advance * scale;
        Bitmap& b = bitmaps[i];
        b.data = stbtt_GetCodepointSDF(&info, scale, codepoint, kPadding, kOnEdge, kValuePerPixel, &b.width, &b.height,
                                       &b.xOffset, &b.yOffset);
    }

    // Shelf packing, tallest first.
    int order[kGlyphCount];
    for (int i = 0; i < kGlyphCount; ++i) order[i] = i;
    std::sort(order, order + kGlyphCount, [&](int a, int b) { return bitmaps[a].height > bitmaps[b].height; });
    int x = 0, y = 0, shelf = 0;
    for (int i : order) {
        Bitmap& b = bitmaps[i];
        if (!b.data) continue;
        if (x + b.width + 1 > kAtlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        b.x = x;
        b.y = y;
        x += b.width + 1;
        shelf = std::max(shelf, b.height);
    }
    int needed = y + shelf;
    int height = 64;
    while (height < needed) height *= 2;
    atlas->width_ = kAtlasWidth;
    atlas->height_ = height;
    atlas->pixels_.assign(static_cast<std::size_t>(kAtlasWidth) * height, 0);

    for (int i = 0; i < kGlyphCount; ++i) {
        Bitmap& b = bitmaps[i];
        if (!b.data) continue;  // a space: advance only
        for (int row = 0; row < b.height; ++row)
            std::copy(b.data + row * b.width, b.data + (row + 1) * b.width,
                      atlas->pixels_.begin() + static_cast<std::size_t>(b.y + row) * kAtlasWidth + b.x);
        Glyph& g = atlas->glyphs_[i];
        g.left = static_cast<float>(b.xOffset);
        g.right = static_cast<float>(b.xOffset + b.width);
        g.top = static_cast<float>(-b.yOffset);
        g.bottom = static_cast<float>(-b.yOffset - b.height);
        g.u0 = static_cast<float>(b.x) / kAtlasWidth;
        g.u1 = static_cast<float>(b.x + b.width) / kAtlasWidth;
        g.v0 = static_cast<float>(b.y) / height;
        g.v1 = static_cast<float>(b.y + b.height) / height;
        stbtt_FreeSDF(b.data, nullptr);
    }

    atlas->kerning_.assign(static_cast<std::size_t>(kGlyphCount) * kGlyphCount, 0);
    for (int a = 0; a < kGlyphCount; ++a)
        for (int b = 0; b < kGlyphCount; ++b)
            atlas->kerning_[static_cast<std::size_t>(a) * kGlyphCount + b] =
                stbtt_GetCodepointKernAdvance(&info, kFirst + a, kFirst + b) * scale;
    return atlas;
}

const Glyph& FontAtlas::glyph(char c) const { return glyphs_[glyphIndex(c)]; }

float FontAtlas::kerning(char left, char right) const {
    return kerning_[static_cast<std::size_t>(glyphIndex(left)) * kGlyphCount + glyphIndex(right)];
}

}  // namespace render
