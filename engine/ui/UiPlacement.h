// The layout of one UI element: its rectangle in its canvas's reference pixels, and the mapping
// from reference pixels to screen pixels that the scales of the element and its parents make.
// Worked out top-down, canvas first; used for layout, hit tests and drawing, not stored.
#pragma once

#include <optional>

#include "engine/ui/Rect.h"

namespace engine {

class Object;
class RectTransform;
struct Screen;

struct UiPlacement {
    Rect layout;               // reference pixels, before any scale
    Vec2 scale{1, 1};          // screen pixels per reference pixel, scales included
    Vec2 offset;               // screen point = offset + scale * layout point
    float pixelsPerPoint = 1;  // the screen's, for elements with a minimum size in points

    // A canvas fills the screen's safe area.
    static UiPlacement forCanvas(const Screen& screen);
    // The placement of an element with this rect transform inside this one; without a rect
    // transform a child shares its parent's placement.
    UiPlacement child(const RectTransform* rect) const;
    // The placement of an object through its parent chain up to the nearest canvas; empty
    // when no canvas is above it (or on it).
    static std::optional<UiPlacement> of(const Object& object);

    Vec2 toScreen(Vec2 layoutPoint) const {
        return {offset.x + scale.x * layoutPoint.x, offset.y + scale.y * layoutPoint.y};
    }
    Rect screenRect() const { return Rect::fromCorners(toScreen(layout.min()), toScreen(layout.max())); }
};

}  // namespace engine
