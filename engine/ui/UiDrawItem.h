// One thing for the renderer to draw on a canvas this frame: an image's rectangle or a text,
// with its screen rectangle and the scale it is shown at. Valid for the frame it was listed in.
#pragma once

#include <cmath>

#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Object;
class Image;
class Text;

struct UiDrawItem {
    const Canvas* canvas = nullptr;
    const Object* object = nullptr;
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    Rect rect;         // screen pixels
    Vec2 scale{1, 1};  // screen pixels per reference pixel, the element's scales included

    // A length in reference pixels (corner radius, font size, outline width) in screen pixels;
    // under an uneven scale the smaller factor keeps corners round and glyphs inside the rect.
    float toPixels(float referencePixels) const {
        return referencePixels * std::fmin(std::fabs(scale.x), std::fabs(scale.y));
    }
};

}  // namespace engine
