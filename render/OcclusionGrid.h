// A coarse depth map of the frame's big solid boxes, worked out on the CPU before drawing, so
// that shapes wholly behind them are not drawn: a software renderer rasterises every triangle
// it is given before its depth test throws the hidden pixels away. Conservative: a cell counts
// as covered only where a box's face covers all of it, at the farthest depth the face reaches in
// it, and a shape lying on a face is never taken as behind it.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace render {

class OcclusionGrid {
public:
    // A new frame seen through `viewProjection` on a screen of `width` x `height` pixels.
    void begin(const engine::Mat4& viewProjection, int width, int height);
    // A solid box of `size` centred on the origin of `placement`; ignored where a corner is at or
    // behind the eye (the eye may be inside it).
    void addOccluder(const engine::Mat4& placement, engine::Vec3 size);
    // True when all of the box of `size` centred on the origin of `placement` lies behind the
    // occluders added: none of a shape within it would show.
    bool hidden(const engine::Mat4& placement, engine::Vec3 size) const;
    // The same for a flat quad given by its corners in clip space.
    bool hidden(const std::array<engine::Vec4, 4>& clipCorners) const;

private:
    struct Corner {
        float x, y;   // in cells from the screen's lower left corner
        float depth;  // the depth buffer's value, which grows away from the eye
    };
    using Corners = std::array<Corner, 8>;
    // The box's corners on screen; false when one of them is at or behind the eye.
    bool project(const engine::Mat4& placement, engine::Vec3 size, Corners& out) const;
    // A point in clip space on screen; false when it is at or behind the eye.
    bool toScreen(engine::Vec4 clip, Corner& out) const;
    // Whether all of what spans these corners on screen lies behind the occluders.
    bool behind(const Corner* corners, int count) const;
    // A face, its corners in order round it: the cells it wholly covers, each at the farthest
    // depth the face reaches in it.
    void cover(const Corner* const (&quad)[4]);

    engine::Mat4 viewProjection_;
    int columns_ = 0, rows_ = 0;
    // Per cell, row by row: the depth behind which all of the cell is hidden (above 1: nothing).
    std::vector<float> depth_;
};

}  // namespace render
