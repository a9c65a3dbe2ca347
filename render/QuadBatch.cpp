// Filling the quad list. Colours are stored as bytes: the quads are many and the precision
// of a byte is all the screen shows.
#include "render/QuadBatch.h"

#include <algorithm>
#include <cmath>

namespace render {

using engine::Color;
using engine::Vec2;

namespace {

void toBytes(Color c, std::uint8_t (&out)[4]) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v[i], 0.0f, 1.0f) * 255));
}

}  // namespace

void QuadBatch::push(const QuadCorners& c, const Vec2 (&uv)[4], Color color, Color outline, QuadMode mode, float p1,
                     float p2, float p3) {
    // Other kinds are blended even at full alpha, because their shaders fade the edges.
    const bool opaque = mode == QuadMode::Solid && color.a >= 1;
    // Only the last run can grow: solid, glyph, solid makes three runs, as joining the two solids
    // would change what covers what. quadCount() is read before the four vertices go in, so it is
    // the new quad's own index.
    if (runs_.empty() || runs_.back().mode != mode || runs_.back().opaque != opaque)
        runs_.push_back({mode, quadCount(), 0, opaque});
    ++runs_.back().quadCount;
    for (int i = 0; i < 4; ++i) {
        QuadVertex& v = vertices_.emplace_back();
        v.position[0] = c.p[i].x;
        v.position[1] = c.p[i].y;
        v.position[2] = c.p[i].z;
        v.uv[0] = uv[i].x;
        v.uv[1] = uv[i].y;
        toBytes(color, v.color);
        toBytes(outline, v.outline);
        v.params[0] = p1;
        v.params[1] = p2;
        v.params[2] = p3;
    }
}

void QuadBatch::roundedRect(const QuadCorners& c, Vec2 halfSize, float radius, Color color) {
    roundedRectPart(c, {-halfSize.x, -halfSize.y}, halfSize, halfSize, radius, color);
}

void QuadBatch::roundedRectPart(const QuadCorners& c, Vec2 uvFrom, Vec2 uvTo, Vec2 halfSize, float radius,
                                Color color) {
    const Vec2 uv[4] = {uvFrom, {uvTo.x, uvFrom.y}, uvTo, {uvFrom.x, uvTo.y}};
    // A radius above the shorter half side would break the corner formula: half size 20 x 8 with
    // radius 12 gets 8, which makes round ends.
    float r = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    push(c, uv, color, color, QuadMode::RoundedRect, halfSize.x, halfSize.y, r);
}

void QuadBatch::solid(const QuadCorners& c, Color color) {
    // The solid shader reads nothing but the colour, so offsets and parameters stay zero.
    const Vec2 uv[4] = {};
    push(c, uv, color, color, QuadMode::Solid, 0, 0, 0);
}

void QuadBatch::glyph(const QuadCorners& c, float u0, float v0, float u1, float v1, Color color, Color outline,
                      float outlineWidth, float thicken) {
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    push(c, uv, color, outline, QuadMode::Glyph, outlineWidth, thicken, 0);
}

void QuadBatch::blob(const QuadCorners& c, float strength) {
    // The fade ends at distance 1 from the centre, so the blob touches the quad's sides and its
    // corners stay clear.
    const Vec2 uv[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    push(c, uv, Color::black(), Color::black(), QuadMode::Blob, strength, 0, 0);
}

}  // namespace render
