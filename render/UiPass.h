// The screen layer of the world's canvases: every image as a rounded rectangle in its colour,
// every text with its size, colour, alignment, weight and outline, back to front as the UI
// lists them, in screen pixels and at each element's own scale. Layout and hit tests are the
// engine's; this only turns its draw list into painting.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UiDrawItem.h"
#include "render/ScreenPainter.h"

namespace render {

class UiPass {
public:
    // Paints this frame's UI of `world` into `painter`, after whatever it already holds.
    void paint(engine::World& world, ScreenPainter& painter);

private:
    std::vector<engine::UiDrawItem> items_;  // capacity kept between frames
};

}  // namespace render
