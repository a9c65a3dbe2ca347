// Flat quads of one layer in painting order, on the CPU: rounded rectangles (UI panels,
// confetti), distance-field glyphs (text) and soft blobs (shadows). All three share one
// vertex format; the batch keeps the runs of one kind, each drawn with that kind's shader.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace render {

enum class QuadMode { RoundedRect = 0, Glyph = 1, Blob = 2, Solid = 3 };

struct QuadVertex {
    float position[3];
    // Rounded rect: offset from the centre; glyph: atlas texel; blob: -1..1 across.
    float uv[2];
    std::uint8_t color[4];
    std::uint8_t outline[4];
    // Rounded rect: x, y half size, z corner radius (uv units).
    // Glyph: x outline width, y thickening, both in stored distance. Blob: x strength.
    float params[3];
};

// Quads next to each other in painting order that are of one kind. Solid quads of full
// opacity make runs of their own, drawn without blending: they simply cover what is behind.
struct QuadRun {
    QuadMode mode;
    std::size_t firstQuad;
    std::size_t quadCount;
    bool opaque = false;
};

// Corners are listed bottom-left, bottom-right, top-right, top-left.
struct QuadCorners {
    engine::Vec3 p[4];
};

class QuadBatch {
public:
    void clear() {
        vertices_.clear();
        runs_.clear();
    }
    std::size_t quadCount() const { return vertices_.size() / 4; }
    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<QuadRun>& runs() const { return runs_; }

    // `halfSize` and `radius` are in the units of the uv offsets, which run from -halfSize
    // to +halfSize across the quad.
    void roundedRect(const QuadCorners& c, engine::Vec2 halfSize, float radius, engine::Color color);
    // A piece of a rounded rect, the uv offsets at its bottom-left and top-right corners given.
    void roundedRectPart(const QuadCorners& c, engine::Vec2 uvFrom, engine::Vec2 uvTo, engine::Vec2 halfSize,
                         float radius, engine::Color color);
    // Wholly covered: the inside of a rounded rect, with no edge to work out.
    void solid(const QuadCorners& c, engine::Color color);
    // uv (u0, v0) at the bottom-left corner, (u1, v1) at the top-right.
    // `thicken` moves the glyph's edge outwards (bold); the outline lies beyond that edge.
    void glyph(const QuadCorners& c, float u0, float v0, float u1, float v1, engine::Color color, engine::Color outline,
               float outlineWidth, float thicken);
    void blob(const QuadCorners& c, float strength);

private:
    void push(const QuadCorners& c, const engine::Vec2 (&uv)[4], engine::Color color, engine::Color outline,
              QuadMode mode, float p1, float p2, float p3);

    std::vector<QuadVertex> vertices_;
    std::vector<QuadRun> runs_;
};

}  // namespace render
