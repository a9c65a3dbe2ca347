// The panel's look: sizes follow the screen's width, so a phone-shaped window and a large one
// both show some thirty letters a line.
#include "app/LoadErrorPanel.h"

#include <algorithm>
#include <string_view>

#include "render/TextLayout.h"

namespace {

constexpr const char* kTitle = "This does not load";
constexpr const char* kFooter = "Save the file again to reload";
const engine::Color kDim{0, 0, 0, 0.55f};
const engine::Color kCard{0.09f, 0.11f, 0.22f, 0.96f};
const engine::Color kTitleColor{1, 0.55f, 0.45f, 1};
const engine::Color kFooterColor{0.7f, 0.78f, 0.95f, 1};

float widthOf(const render::FontAtlas& font, std::string_view text, float size) {
    return render::TextLayout::measure(font, text, size).x;
}

// Appends `word` from a fresh line, over as many lines as it needs: after its last '/', '.' or
// ':' that fits (a long path breaks between its parts), or else where the line is full.
void placeWord(const render::FontAtlas& font, std::string_view word, float size, float width, std::string& out) {
    // A single byte is placed even where it is wider than the line, which ends the loop for any
    // width, zero or negative included.
    while (word.size() > 1 && widthOf(font, word, size) > width) {
        // Starting at one means each pass removes something from the word, so the loop moves on
        // even when nothing fits.
        std::size_t fits = 1;
        while (fits < word.size() && widthOf(font, word.substr(0, fits + 1), size) <= width) ++fits;
        // If nine letters fit, "scenes/Boot.json:" is searched as "scenes/Bo": the mark is at 6,
        // the cut at 7, and "scenes/" gets the line. A mark at 0 is passed over, so a leading
        // separator does not stand on a line alone.
        std::size_t mark = word.substr(0, fits).find_last_of("/.:");
        std::size_t cut = mark != std::string_view::npos && mark > 0 ? mark + 1 : fits;
        out += word.substr(0, cut);
        out += '\n';
        word.remove_prefix(cut);
    }
    // No line break follows the rest, so the next word may still join it.
    out += word;
}

// The message broken into lines no wider than `width` at line height `size`, at spaces where it
// can; its own line breaks stay.
std::string wrap(const render::FontAtlas& font, std::string_view text, float size, float width) {
    std::string out;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at <= text.size();) {
        // With no separator left the search gives npos, and the minimum turns that into the end of
        // the text.
        std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        std::string_view word = text.substr(at, end - at);
        // Two separators in a row give an empty word, so a run of spaces shrinks to one and
        // leading spaces vanish.
        if (!word.empty()) {
            // A view into `out`, valid only until the next append, which may move the buffer.
            std::string_view line(out.data() + lineStart, out.size() - lineStart);
            if (line.empty()) placeWord(font, word, size, width, out);
            else if (widthOf(font, std::string(line) + " " + std::string(word), size) <= width)
                out.append(" ").append(word);
            else {
                out += '\n';
                placeWord(font, word, size, width, out);
            }
            // placeWord may have added several breaks, so the start of the current line is looked
            // up again.
            lineStart = out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1;
        }
        if (end < text.size() && text[end] == '\n') {
            out += '\n';
            lineStart = out.size();
        }
        at = end + 1;
    }
    return out;
}

}  // namespace

// Lays the card out in pixels with y growing upwards, then paints back to front: dimming, card,
// texts.
void LoadErrorPanel::paint(render::Renderer& renderer, const engine::Screen& screen, const std::string& error) {
    const render::FontAtlas* font = renderer.font();
    if (error.empty() || !font) return;
    float margin = std::max(12.0f, screen.width * 0.04f);
    float padding = margin;
    float textWidth = screen.width - 2 * (margin + padding);
    // The wrapped lines and their size are kept between frames because measuring every word is the
    // costly part. A change of height alone only moves the card.
    if (error != error_ || screen.width != width_) {
        error_ = error;
        width_ = screen.width;
        // A 400 pixel wide screen gives 20; below 320 the size stays at 16, above 800 at 40.
        size_ = std::clamp(screen.width / 20.0f, 16.0f, 40.0f);
        lines_ = wrap(*font, error_, size_, textWidth);
    }
    float titleSize = size_ * 1.25f, footerSize = size_ * 0.85f, gap = size_ * 0.7f;
    float messageHeight = render::TextLayout::measure(*font, lines_, size_).y;
    float cardHeight = 2 * padding + titleSize + gap + messageHeight + gap + footerSize;
    // A card taller than the screen sits on the bottom edge, so its top runs off the screen and
    // the footer stays visible.
    float cardBottom = std::max(0.0f, (screen.height - cardHeight) / 2);

    render::ScreenPainter& painter = renderer.screen();
    painter.roundedRect({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}, kDim, 0);
    painter.roundedRect({margin, cardBottom, screen.width - 2 * margin, cardHeight}, kCard, margin);
    render::TextStyle style;
    style.align = engine::HorizontalAlign::Left;
    style.verticalAlign = engine::VerticalAlign::Top;
    // `top` is the upper edge of the next text and moves down past each one. The steps must match
    // the sum in cardHeight, so that the footer ends exactly one padding above the card's bottom.
    float left = margin + padding, top = cardBottom + cardHeight - padding;
    style.fontSize = titleSize;
    style.color = kTitleColor;
    style.bold = true;
    painter.text({left, top - titleSize, textWidth, titleSize}, kTitle, style);
    top -= titleSize + gap;
    style.fontSize = size_;
    style.color = engine::Color::white();
    style.bold = false;
    painter.text({left, top - messageHeight, textWidth, messageHeight}, lines_, style);
    top -= messageHeight + gap;
    style.fontSize = footerSize;
    style.color = kFooterColor;
    painter.text({left, top - footerSize, textWidth, footerSize}, kFooter, style);
}
