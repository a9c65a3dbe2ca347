// Draw items into rounded rects and text runs. Lengths given in reference pixels (corner radii,
// font sizes, outline widths) follow the item's scale, so a popping element grows as a whole.
// Buttons stand on a darker lip of their own colour, so a player sees at once what to press.
#include "render/UiPass.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"

namespace render {

namespace {

// The lip under a button: its depth in reference pixels and how much darker it is.
constexpr float kButtonLipDepth = 14;
constexpr float kButtonLipShade = 0.68f;

PixelRect pixelRectOf(const engine::Rect& r) { return {r.x, r.y, r.width, r.height}; }

engine::HorizontalAlign toAlign(engine::HorizontalAlignment a) {
    switch (a) {
        case engine::HorizontalAlignment::Left: return engine::HorizontalAlign::Left;
        case engine::HorizontalAlignment::Right: return engine::HorizontalAlign::Right;
        case engine::HorizontalAlignment::Center: break;
    }
    return engine::HorizontalAlign::Center;
}

engine::VerticalAlign toAlign(engine::VerticalAlignment a) {
    switch (a) {
        case engine::VerticalAlignment::Top: return engine::VerticalAlign::Top;
        case engine::VerticalAlignment::Bottom: return engine::VerticalAlign::Bottom;
        case engine::VerticalAlignment::Middle: break;
    }
    return engine::VerticalAlign::Middle;
}

void paintImage(const engine::UiDrawItem& item, ScreenPainter& painter) {
    const engine::Image& image = *item.image;
    // A clear image only catches taps; it has nothing to show.
    if (image.color.a <= 0) return;
    PixelRect rect = pixelRectOf(item.rect);
    float radius = item.toPixels(image.cornerRadius);
    if (engine::enabledComponent<engine::Button>(*item.object)) {
        PixelRect lip = rect;
        lip.y -= item.toPixels(kButtonLipDepth);
        engine::Color c = image.color;
        painter.roundedRect(lip, {c.r * kButtonLipShade, c.g * kButtonLipShade, c.b * kButtonLipShade, c.a}, radius);
    }
    painter.roundedRect(rect, image.color, radius);
}

void paintText(const engine::UiDrawItem& item, ScreenPainter& painter) {
    const engine::Text& text = *item.text;
    if (text.text().empty() || text.color.a <= 0) return;
    TextStyle style;
    style.fontSize = item.toPixels(text.fontSize);
    style.color = text.color;
    style.align = toAlign(text.horizontalAlignment);
    style.verticalAlign = toAlign(text.verticalAlignment);
    style.outlineWidth = text.outlineWidth > 0 ? item.toPixels(text.outlineWidth) : 0;
    style.outlineColor = text.outlineColor;
    style.bold = text.bold;
    // Words set for one language or one screen shape must not spill off their card on another.
    style.shrinkToFit = true;
    painter.text(pixelRectOf(item.rect), text.text(), style);
}

}  // namespace

void UiPass::paint(engine::World& world, ScreenPainter& painter) {
    engine::UiSystem::of(world).collectDrawItems(items_);
    for (const engine::UiDrawItem& item : items_) {
        if (item.image) paintImage(item, painter);
        else if (item.text)
            paintText(item, painter);
    }
}

}  // namespace render
