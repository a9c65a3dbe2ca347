// The hint's layout: centred in the room right of the column, sized from the window's height.
#include "render/TurnHint.h"

#include <algorithm>

#include "render/Gl.h"

namespace render {

namespace {

const engine::Color kSky{0.451f, 0.722f, 0.98f, 1};  // the web page's background, #73b8fa
const engine::Color kInk{0.129f, 0.208f, 0.412f, 1};
const engine::Color kWhite = engine::Color::white();

}  // namespace

TurnHint::TurnHint(const FontAtlas* font) {
    if (font) pass_.setFont(*font);
    painter_.setFont(font);
}

void TurnHint::draw(int width, int height, int columnX, int columnWidth) {
    glViewport(0, 0, width, height);
    glClearColor(kSky.r, kSky.g, kSky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    float roomX = static_cast<float>(columnX + columnWidth);
    float roomWidth = static_cast<float>(width) - roomX;
    float unit = std::min(height / 20.0f, roomWidth / 8.0f);  // one line of text
    if (unit < 6) return;  // too little room to say anything legibly
    float centreX = roomX + roomWidth / 2;
    float centreY = height / 2.0f;

    // An upright phone: a white frame with the sky inside, and its home button.
    float phoneWidth = 1.6f * unit, phoneHeight = 2.8f * unit, border = 0.22f * unit;
    PixelRect phone{centreX - phoneWidth / 2, centreY + 0.6f * unit, phoneWidth, phoneHeight};
    painter_.roundedRect(phone, kWhite, 0.35f * unit);
    painter_.roundedRect({phone.x + border, phone.y + border, phone.width - 2 * border, phone.height - 2 * border}, kSky,
                         0.2f * unit);

    TextStyle style;
    style.fontSize = unit;
    style.color = kWhite;
    style.bold = true;
    style.outlineWidth = 0.12f * unit;
    style.outlineColor = kInk;
    style.shrinkToFit = true;
    float lineWidth = roomWidth - unit;
    painter_.text({roomX + unit / 2, centreY - 0.8f * unit, lineWidth, 1.3f * unit}, "Turn your phone", style);
    painter_.text({roomX + unit / 2, centreY - 2.1f * unit, lineWidth, 1.3f * unit}, "upright to play", style);

    engine::Mat4 pixels =
        engine::Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    pass_.draw(painter_.quads(), pixels, false);
    painter_.clear();
}

}  // namespace render
