// Baking the distance-field atlas with stb_truetype: one field per glyph, packed in shelves
// of falling height into a texture 512 texels wide and as tall as it needs.
#include "render/FontAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/core/SortKeys.h"
#include "engine/core/WholeFile.h"

namespace render {

namespace {

// Turns a TrueType font into distance texels, glyph quads and a kerning table, and writes and
// restores that result as bytes. fromFile and fromBakedFile read a whole file and pass it to
// fromTrueType or fromSerialised, which return either a complete atlas or nullptr. serialised and
// fromSerialised must agree on the order and size of each block, so a change to one needs the same
// change in the other. Lookups by character go through glyphIndex, the same numbering the baking
// loops use.
constexpr int kAtlasWidth = 512;
constexpr int kPadding = 8;  // baked pixels of distance field around each glyph
constexpr unsigned char kOnEdge = 128;
// 128 / 8 = 16 steps per baked pixel: the value falls from 128 on the outline to 0 at 8 pixels
// outside, just where the padding ends. A smaller padding therefore makes the field steeper.
constexpr float kValuePerPixel = static_cast<float>(kOnEdge) / kPadding;

struct Bitmap {
    unsigned char* data = nullptr;
    int width = 0, height = 0, xOffset = 0, yOffset = 0, x = 0, y = 0;
};

// The result stays within the glyph table for any char: '?' itself is 63 - 32 = 31. Bytes above
// 127 are negative where char is signed and above kLast where it is not, so they become '?' either
// way.
int glyphIndex(char c) {
    if (c < FontAtlas::kFirst || c > FontAtlas::kLast) c = '?';
    return c - FontAtlas::kFirst;
}

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::fromFile(const std::string& path, float pixelHeight) {
    std::optional<std::string> text = engine::WholeFile::read(path);
    if (!text) {
        engine::Log::error("font: cannot read " + path + "; text will not be drawn");
        return nullptr;
    }
    auto atlas = fromTrueType(std::vector<unsigned char>(text->begin(), text->end()), pixelHeight);
    if (!atlas) engine::Log::error("font: " + path + " is not a TrueType font; text will not be drawn");
    return atlas;
}

std::unique_ptr<FontAtlas> FontAtlas::fromTrueType(const std::vector<unsigned char>& ttf, float pixelHeight) {
    stbtt_fontinfo info;
    // stb_truetype is told no length, so data shorter than the 12-byte font header is refused
    // before it reads the tag there.
    if (ttf.size() < 12 || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return nullptr;

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    // Font units to baked pixels, such that ascent minus descent spans pixelHeight: with 800 and
    // -200 units at 48 pixels the scale is 0.048, the ascent 38.4 and the descent -9.6.
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas->pixelHeight_ = pixelHeight;
    atlas->ascent_ = ascent * scale;
    atlas->descent_ = descent * scale;
    atlas->lineGap_ = lineGap * scale;
    // Divided by 255 because the distance is given on the 0..1 scale: 16 / 255, about 0.063 per
    // baked pixel.
    atlas->distancePerPixel_ = kValuePerPixel / 255.0f;

    Bitmap bitmaps[kGlyphCount];
    for (int i = 0; i < kGlyphCount; ++i) {
        int codepoint = kFirst + i;
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&info, codepoint, &advance, &bearing);
        atlas->glyphs_[i].advance = advance * scale;
        Bitmap& b = bitmaps[i];
        // A character with no outline gives null and leaves the size at 0, so it sorts last and
        // takes no room. The other bitmaps belong to stb_truetype's allocator until the copying
        // loop frees them.
        b.data = stbtt_GetCodepointSDF(&info, scale, codepoint, kPadding, kOnEdge, kValuePerPixel, &b.width, &b.height,
                                       &b.xOffset, &b.yOffset);
    }

    // Shelf packing, tallest first; glyphs of one height in character order.
    std::uint64_t order[kGlyphCount];
    // The complement turns the ascending sort into falling height; the minor half carries the
    // glyph's index back out of the key.
    for (int i = 0; i < kGlyphCount; ++i) order[i] = engine::sortKey(~engine::intOrderKey(bitmaps[i].height), i);
    engine::sortKeys(order, order + kGlyphCount);
    int x = 0, y = 0, shelf = 0;
    for (std::uint64_t key : order) {
        Bitmap& b = bitmaps[engine::minorOf(key)];
        if (!b.data) continue;
        // The extra 1 keeps an empty texel between neighbours and between shelves. A glyph 30 wide
        // at x = 490 would need 521 texels, so it opens a new shelf at x = 0.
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
    // The height doubles from 64 until the shelves fit: 150 rows needed give 256. It must be final
    // before the loop below, which divides by it for v.
    int height = 64;
    while (height < needed) height *= 2;
    atlas->width_ = kAtlasWidth;
    atlas->height_ = height;
    atlas->pixels_.assign(static_cast<std::size_t>(kAtlasWidth) * height, 0);

    for (int i = 0; i < kGlyphCount; ++i) {
        Bitmap& b = bitmaps[i];
        if (!b.data) continue;  // a space: advance only
        for (int row = 0; row < b.height; ++row) {
            const auto* line = b.data + static_cast<std::ptrdiff_t>(row) * b.width;
            std::copy(line, line + b.width,
                      atlas->pixels_.begin() + static_cast<std::size_t>(b.y + row) * kAtlasWidth + b.x);
        }
        Glyph& g = atlas->glyphs_[i];
        g.left = static_cast<float>(b.xOffset);
        g.right = static_cast<float>(b.xOffset + b.width);
        // stb_truetype measures yOffset downwards from the baseline while Glyph has y up, hence
        // the signs: an offset of -40 with height 50 gives top 40 and bottom -10. The quad
        // includes the padding.
        g.top = static_cast<float>(-b.yOffset);
        g.bottom = static_cast<float>(-b.yOffset - b.height);
        g.u0 = static_cast<float>(b.x) / kAtlasWidth;
        g.u1 = static_cast<float>(b.x + b.width) / kAtlasWidth;
        g.v0 = static_cast<float>(b.y) / height;
        g.v1 = static_cast<float>(b.y + b.height) / height;
        stbtt_FreeSDF(b.data, nullptr);
    }

    // Rows are the left character, columns the right: 'A' then 'V' is at 33 * 95 + 54 = 3189.
    atlas->kerning_.assign(static_cast<std::size_t>(kGlyphCount) * kGlyphCount, 0);
    for (int a = 0; a < kGlyphCount; ++a)
        for (int b = 0; b < kGlyphCount; ++b)
            atlas->kerning_[static_cast<std::size_t>(a) * kGlyphCount + b] =
                stbtt_GetCodepointKernAdvance(&info, kFirst + a, kFirst + b) * scale;
    return atlas;
}

namespace {

// The serialised form: a tag, the metrics, the glyphs, the kerning table, the size, the texels,
// in the machine's own byte order (it is read back by the program it was built for). Each texel
// is kept as its difference (modulo 256) from the guess its left, upper and upper-left
// neighbours give: a distance field changes smoothly, so the differences are mostly a few small
// values, and the file compresses to two thirds of what the texels themselves do (the browser
// downloads it compressed).
constexpr char kTag[8] = {'s', 'k', 'y', 'f', 'o', 'n', 't', '2'};

// left + up - upper-left, kept within a byte; a missing neighbour counts as 0.
std::uint8_t guessTexel(const std::vector<std::uint8_t>& texels, int width, int x, int y) {
    auto at = [&](int atX, int atY) {
        return atX < 0 || atY < 0 ? 0 : int{texels[static_cast<std::size_t>(atY) * width + atX]};
    };
    // Summed as int, since the guess can leave the byte range: 250 + 250 - 200 = 300 is kept to
    // 255. Writing and reading must guess identically, or every texel after the first mismatch may
    // be wrong.
    return static_cast<std::uint8_t>(std::clamp(at(x - 1, y) + at(x, y - 1) - at(x - 1, y - 1), 0, 255));
}

std::vector<std::uint8_t> differencesFromGuesses(const std::vector<std::uint8_t>& texels, int width, int height) {
    std::vector<std::uint8_t> out(texels.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * width + x;
            // The wrap loses nothing: texel 10 with guess 12 is stored as 254, and 254 + 12 = 266
            // comes back as 10.
            out[i] = static_cast<std::uint8_t>(texels[i] - guessTexel(texels, width, x, y));
        }
    return out;
}

// Undoes differencesFromGuesses in place, in reading order, so every guess is made from texels
// already restored.
void texelsFromDifferences(std::vector<std::uint8_t>& texels, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * width + x;
            texels[i] = static_cast<std::uint8_t>(texels[i] + guessTexel(texels, width, x, y));
        }
}

// Appends raw bytes to a vector it only refers to, which must outlive it.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void put(const void* data, std::size_t size) {
        auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }

private:
    std::vector<std::uint8_t>& out_;
};

// Reads from bytes it does not own. A get larger than what is left copies nothing and does not
// advance.
class Reader {
public:
    Reader(const std::uint8_t* bytes, std::size_t size) : at_(bytes), left_(size) {}
    bool get(void* data, std::size_t size) {
        if (size > left_) return false;
        std::memcpy(data, at_, size);
        at_ += size;
        left_ -= size;
        return true;
    }
    std::size_t left() const { return left_; }

private:
    const std::uint8_t* at_;
    std::size_t left_;
};

}  // namespace

std::vector<std::uint8_t> FontAtlas::serialised() const {
    std::vector<std::uint8_t> out;
    Writer w(out);
    w.put(kTag, sizeof kTag);
    const float metrics[5] = {pixelHeight_, ascent_, descent_, lineGap_, distancePerPixel_};
    w.put(metrics, sizeof metrics);
    // Copied as raw memory, which works because Glyph holds only floats. Changing its fields or
    // the character range changes this block's size, so files written before no longer match.
    w.put(glyphs_, sizeof glyphs_);
    w.put(kerning_.data(), kerning_.size() * sizeof(float));
    const std::int32_t size[2] = {width_, height_};
    w.put(size, sizeof size);
    const std::vector<std::uint8_t> differences = differencesFromGuesses(pixels_, width_, height_);
    w.put(differences.data(), differences.size());
    return out;
}

std::unique_ptr<FontAtlas> FontAtlas::fromSerialised(const std::uint8_t* bytes, std::size_t size) {
    Reader r(bytes, size);
    char tag[sizeof kTag];
    float metrics[5];
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    // Sized before reading, as the kerning block is copied straight into it.
    atlas->kerning_.resize(static_cast<std::size_t>(kGlyphCount) * kGlyphCount);
    std::int32_t extent[2];
    // The reads run in the order serialised writes them and stop at the first failure. Both
    // extents are checked positive before they are multiplied, and the rest must be exactly width
    // * height bytes, so a cut file and one with extra bytes are both refused.
    if (!r.get(tag, sizeof tag) || std::memcmp(tag, kTag, sizeof tag) != 0 || !r.get(metrics, sizeof metrics) ||
        !r.get(atlas->glyphs_, sizeof atlas->glyphs_) ||
        !r.get(atlas->kerning_.data(), atlas->kerning_.size() * sizeof(float)) || !r.get(extent, sizeof extent) ||
        extent[0] <= 0 || extent[1] <= 0 || r.left() != static_cast<std::size_t>(extent[0]) * extent[1])
        return nullptr;
    atlas->pixelHeight_ = metrics[0];
    atlas->ascent_ = metrics[1];
    atlas->descent_ = metrics[2];
    atlas->lineGap_ = metrics[3];
    atlas->distancePerPixel_ = metrics[4];
    atlas->width_ = extent[0];
    atlas->height_ = extent[1];
    atlas->pixels_.resize(r.left());
    // Cannot run short: the vector was sized from what is left.
    r.get(atlas->pixels_.data(), atlas->pixels_.size());
    texelsFromDifferences(atlas->pixels_, atlas->width_, atlas->height_);
    return atlas;
}

std::unique_ptr<FontAtlas> FontAtlas::fromBakedFile(const std::string& path) {
    std::optional<std::string> bytes = engine::WholeFile::read(path);
    if (!bytes) {
        engine::Log::error("font: cannot read " + path + "; text will not be drawn");
        return nullptr;
    }
    // No copy is needed: fromSerialised keeps nothing that points into these bytes.
    auto atlas = fromSerialised(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    if (!atlas) engine::Log::error("font: " + path + " is not a baked atlas; text will not be drawn");
    return atlas;
}

const Glyph& FontAtlas::glyph(char c) const { return glyphs_[glyphIndex(c)]; }

float FontAtlas::kerning(char left, char right) const {
    return kerning_[static_cast<std::size_t>(glyphIndex(left)) * kGlyphCount + glyphIndex(right)];
}

}  // namespace render
