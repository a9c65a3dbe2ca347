// What a window on its side shows beside the game's upright column: the room in the sky's
// colour, a phone outline and "Turn your phone upright to play", so the narrow column explains
// itself. Draws into the bound framebuffer around the column; the column is the renderer's.
#pragma once

#include "render/QuadPass.h"
#include "render/ScreenPainter.h"

namespace render {

class TurnHint {
public:
    // Null `font`: the room is still coloured, only the words are left out.
    explicit TurnHint(const FontAtlas* font);

    // `width` x `height`: the framebuffer; the column spans [columnX, columnX + columnWidth).
    void draw(int width, int height, int columnX, int columnWidth);

private:
    QuadPass pass_;
    ScreenPainter painter_;
};

}  // namespace render
