// An axis-aligned rectangle on the screen or on a canvas: the corner with the smallest x and y
// (bottom-left, since y points up) and a size. Only what the UI layer needs of it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0;  // bottom-left corner
    float width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and bottom edges belong to the rectangle, right and top ones to its neighbour, so a
    // point on the line between two touching buttons hits exactly one of them.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;

    // The rectangle spanned by two opposite corners given in any order.
    static constexpr Rect fromCorners(Vec2 a, Vec2 b) {
        float x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
        float y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
