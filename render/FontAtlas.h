// A font baked into one texture of signed distances, so one atlas draws crisp text at any
// size and outlines come from the same texels. Only printable ASCII is baked (letters, digits
// and punctuation the game writes), which keeps the atlas, and the web download, small.
// CPU data only; the renderer uploads it. Baking takes a tenth of a second (more in a browser),
// so the build bakes the game's font: into the desktop program, and into a file of the web page's
// package.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render {

struct Glyph {
    float advance = 0;
    // The glyph's quad around the pen on the baseline, in baked pixels, y up.
    float left = 0, bottom = 0, right = 0, top = 0;
    // Its texels in the atlas, 0..1, v down from the top row.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class FontAtlas {
public:
    static constexpr char kFirst = ' ';
    static constexpr char kLast = '~';

    // Bakes the subset from a TrueType file's bytes at `pixelHeight` (ascender to descender).
    // Unreadable data gives nullptr and an error in the log.
    static std::unique_ptr<FontAtlas> fromTrueType(const std::vector<unsigned char>& ttf, float pixelHeight = 48);
    static std::unique_ptr<FontAtlas> fromFile(const std::string& path, float pixelHeight = 48);
    // An atlas kept by `serialised` (the build bakes the game's font so); nullptr when the
    // bytes are not one.
    static std::unique_ptr<FontAtlas> fromSerialised(const std::uint8_t* bytes, std::size_t size);
    std::vector<std::uint8_t> serialised() const;
    // A file holding `serialised` bytes (the browser's package has one); nullptr, and an error
    // in the log, when it cannot be read or is not one.
    static std::unique_ptr<FontAtlas> fromBakedFile(const std::string& path);

    // Characters outside the subset draw as '?'.
    const Glyph& glyph(char c) const;
    float kerning(char left, char right) const;

    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineGap() const { return lineGap_; }
    // How much the stored distance (0..1, 0.5 on the outline) changes per baked pixel.
    float distancePerPixel() const { return distancePerPixel_; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    FontAtlas() = default;
    static constexpr int kGlyphCount = kLast - kFirst + 1;

    float pixelHeight_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0, distancePerPixel_ = 0;
    Glyph glyphs_[kGlyphCount];
    std::vector<float> kerning_;  // kGlyphCount x kGlyphCount, baked pixels
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace render
