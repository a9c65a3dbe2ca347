// Laying text out on the baked font: alignment in a box, lines, the ASCII subset, a font file
// that cannot be used, and the baked atlas kept in the program or in a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "render/BakedFont.h"
#include "render/FontAtlas.h"
#include "render/TextLayout.h"

using namespace engine;
using render::FontAtlas;
using render::GlyphQuad;
using render::TextLayout;

namespace {

// Checks how text becomes positioned glyph quads, and how the atlas behind them is baked,
// serialised and loaded again. The layout tests lay out or measure short strings on one shared
// atlas and compare the quads' bounds with the box, in coordinates where y grows upwards. The
// atlas tests turn that same atlas into bytes, load them from memory or from a file, and expect
// equal content back, or a null pointer for input that cannot be used.
const FontAtlas& font() {
    // Baked at the first call and kept for the whole run, so references to its glyphs can be
    // compared by address between calls.
    static std::unique_ptr<FontAtlas> atlas = FontAtlas::fromFile(SKYHOST_DEFAULT_FONT);
    return *atlas;
}

struct Bounds {
    // Starts inside out, so the first quad replaces all four values; with no quads, left stays
    // greater than right.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

Bounds boundsOf(const std::vector<GlyphQuad>& quads) {
    Bounds b;
    for (const GlyphQuad& q : quads) {
        b.left = std::min(b.left, q.left);
        b.bottom = std::min(b.bottom, q.bottom);
        b.right = std::max(b.right, q.right);
        b.top = std::max(b.top, q.top);
    }
    return b;
}

TEST(TextLayoutTest, TheBuildFontBakesTheSubsetTheGameWrites) {
    ASSERT_GT(font().width(), 0);
    for (char c : std::string("AZaz09!?.,:-/'\"()%+")) EXPECT_GT(font().glyph(c).advance, 0) << c;
    // Compares addresses, not values: the fallback must hand back the very entry of '?', not a
    // copy.
    EXPECT_EQ(&font().glyph('\x01'), &font().glyph('?')) << "characters outside the subset draw as '?'";
    EXPECT_LE(font().width() * font().height(), 512 * 512);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInItsBox) {
    const render::TextBox box{100, 50, 600, 300};
    struct Case {
        const char* name;
        HorizontalAlign h;
        VerticalAlign v;
    };
    for (const Case& c : {Case{"left top", HorizontalAlign::Left, VerticalAlign::Top},
                          Case{"centre middle", HorizontalAlign::Center, VerticalAlign::Middle},
                          Case{"right bottom", HorizontalAlign::Right, VerticalAlign::Bottom}}) {
        SCOPED_TRACE(c.name);
        std::vector<GlyphQuad> quads;
        TextLayout::layout(font(), "Boarding", 60, box, c.h, c.v, quads);
        ASSERT_EQ(quads.size(), 8u);
        Bounds b = boundsOf(quads);
        // The block may overhang the box by 10 on each side: x from 90 to 710, y from 40 to 360.
        EXPECT_GE(b.left, box.x - 10);
        EXPECT_LE(b.right, box.x + box.width + 10);
        EXPECT_GE(b.bottom, box.y - 10);
        EXPECT_LE(b.top, box.y + box.height + 10);
        float midX = (b.left + b.right) / 2, midY = (b.bottom + b.top) / 2;
        // Each check below adds the bound that the overhang limits leave open. For left alignment,
        // the left edge must then lie between 90 and 120.
        if (c.h == HorizontalAlign::Left) {
            EXPECT_LT(b.left - box.x, 20);
        }
        if (c.h == HorizontalAlign::Center) {
            EXPECT_NEAR(midX, box.x + box.width / 2, 12);
        }
        if (c.h == HorizontalAlign::Right) {
            EXPECT_LT(box.x + box.width - b.right, 20);
        }
        if (c.v == VerticalAlign::Top) {
            EXPECT_LT(box.y + box.height - b.top, 30);
        }
        if (c.v == VerticalAlign::Middle) {
            EXPECT_NEAR(midY, box.y + box.height / 2, 15);
        }
        if (c.v == VerticalAlign::Bottom) {
            EXPECT_LT(b.bottom - box.y, 30);
        }
    }
}

TEST(TextLayoutTest, LinesStackDownwardsAndSizeScalesTheRun) {
    Vec2 one = TextLayout::measure(font(), "3 / 3", 40);
    Vec2 two = TextLayout::measure(font(), "3 / 3\n3 / 3", 40);
    Vec2 big = TextLayout::measure(font(), "3 / 3", 80);
    EXPECT_NEAR(two.x, one.x, 1e-3);
    // With one line about 40 high, two must exceed about 72, so the second line takes up nearly
    // its full height.
    EXPECT_GT(two.y, 1.8f * one.y);
    EXPECT_NEAR(big.x, 2 * one.x, 1e-2);
    EXPECT_NEAR(one.y, 40, 1) << "the size is the height from ascender to descender";
    std::vector<GlyphQuad> quads;
    // An empty box at the origin serves as a plain anchor point: the lines hang down from it, and
    // the newline itself yields no quad.
    TextLayout::layout(font(), "A\nA", 40, {0, 0, 0, 0}, HorizontalAlign::Left, VerticalAlign::Top, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_LT(quads[1].top, quads[0].bottom);
    EXPECT_EQ(quads[0].left, quads[1].left);
}

TEST(TextLayoutTest, AFontFileThatCannotBeUsedIsReportedAndGivesNoAtlas) {
    MemoryLogSink log;
    // Declared after the log it writes to, so it is destroyed first and never outlives its sink.
    ScopedLogSink scope(log);
    EXPECT_EQ(FontAtlas::fromFile("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.contains("/nonexistent/font.ttf"));
    EXPECT_EQ(FontAtlas::fromTrueType({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!', '!'}), nullptr);
}

TEST(TextLayoutTest, TheAtlasBakedWithTheBuildIsTheOneTheFontBakesAndBrokenBytesAreRefused) {
    std::vector<std::uint8_t> fresh = font().serialised();
    // Must come before the comparison below, which reads as many baked bytes as the fresh copy has
    // and would run past the end of a shorter array.
    ASSERT_EQ(render::kBakedFontSize, fresh.size()) << "the build baked the font";
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), render::kBakedFont));

    auto kept = FontAtlas::fromSerialised(fresh.data(), fresh.size());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->serialised(), fresh);
    EXPECT_TRUE(kept->pixels() == font().pixels()) << "the texels read back are the ones baked";
    EXPECT_EQ(kept->glyph('A').advance, font().glyph('A').advance);
    EXPECT_EQ(kept->kerning('A', 'V'), font().kerning('A', 'V'));

    EXPECT_EQ(FontAtlas::fromSerialised(fresh.data(), fresh.size() - 1), nullptr) << "cut short";
    std::vector<std::uint8_t> wrongTag = fresh;
    // Spoils only the first byte and leaves the length right, so the refusal cannot come from the
    // size check.
    wrongTag[0] = 'x';
    EXPECT_EQ(FontAtlas::fromSerialised(wrongTag.data(), wrongTag.size()), nullptr);
    EXPECT_EQ(FontAtlas::fromSerialised(nullptr, 0), nullptr);
}

// The web page's package holds the atlas as a file of these bytes.
TEST(TextLayoutTest, AnAtlasFileGivesBackTheBakedAtlasAndAnyOtherFileIsReported) {
    std::vector<std::uint8_t> fresh = font().serialised();
    std::string path = ::testing::TempDir() + "/skyhost-font-test.atlas";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(fresh.data(), 1, fresh.size(), out), fresh.size());
    // Closing flushes the buffered bytes; the atlas is read back by path next and must find the
    // whole file.
    std::fclose(out);
    auto kept = FontAtlas::fromBakedFile(path);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->serialised(), fresh);
    std::remove(path.c_str());

    // One path does not exist; the other is a real file, the TrueType font itself, whose content
    // is not an atlas. Each gets a fresh log, so the first report cannot satisfy the second check.
    for (const char* notAnAtlas : {"/nonexistent/font.atlas", SKYHOST_DEFAULT_FONT}) {
        MemoryLogSink log;
        ScopedLogSink scope(log);
        EXPECT_EQ(FontAtlas::fromBakedFile(notAnAtlas), nullptr) << notAnAtlas;
        EXPECT_TRUE(log.contains(notAnAtlas));
    }
}

}  // namespace
