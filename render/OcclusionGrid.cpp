// The grid is a fixed number of cells across whatever the screen's size, so its cost is the
// same at every resolution. A box is drawn as its three nearer faces, each a convex quad on
// screen (drawn whole: split in two triangles, the cells on the diagonal would be in neither);
// a cell is covered by a face when each of its edges has the whole cell on its inner side,
// worked out a row of cells at a time.
#include "render/OcclusionGrid.h"

#include <algorithm>
#include <cmath>

namespace render {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr int kColumns = 128;
constexpr float kNothing = 2;  // beyond the far plane: the cell hides nothing
// A box narrower or shorter than this many cells on screen is not worth drawing into the grid.
constexpr float kSmallest = 2;
// Depths this close count as the same: a shape lying on a face is never taken as behind it.
constexpr float kDepthMargin = 1e-5f;
// Clip w below which a corner counts as at the eye.
constexpr float kNearestW = 1e-4f;

// The faces of a box by their corners' indices (bit 0: +x, bit 1: +y, bit 2: +z).
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};

}  // namespace

void OcclusionGrid::begin(const Mat4& viewProjection, int width, int height) {
    viewProjection_ = viewProjection;
    columns_ = kColumns;
    rows_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(kColumns) * height / std::max(width, 1))));
    depth_.assign(static_cast<std::size_t>(columns_) * rows_, kNothing);
}

bool OcclusionGrid::toScreen(Vec4 clip, Corner& out) const {
    if (!(clip.w > kNearestW)) return false;
    out = {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(columns_),
           (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(rows_), clip.z / clip.w * 0.5f + 0.5f};
    return true;
}

bool OcclusionGrid::project(const Mat4& placement, Vec3 size, Corners& out) const {
    const Mat4 toClip = viewProjection_ * placement;
    for (int i = 0; i < 8; ++i) {
        const Vec4 local{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                         (i & 4 ? 0.5f : -0.5f) * size.z, 1};
        if (!toScreen(toClip * local, out[i])) return false;
    }
    return true;
}

void OcclusionGrid::addOccluder(const Mat4& placement, Vec3 size) {
    Corners corners;
    if (!project(placement, size, corners)) return;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Corner& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    if (maxX - minX < kSmallest || maxY - minY < kSmallest) return;  // too small to cover a cell's worth
    // Of each pair of opposite faces the nearer: it covers all the farther one does.
    for (int pair = 0; pair < 3; ++pair) {
        const int* near = kFaces[2 * pair];
        const int* far = kFaces[2 * pair + 1];
        auto depthOf = [&](const int* face) {
            float sum = 0;
            for (int i = 0; i < 4; ++i) sum += corners[face[i]].depth;
            return sum;
        };
        if (depthOf(far) < depthOf(near)) std::swap(near, far);
        cover({&corners[near[0]], &corners[near[1]], &corners[near[2]], &corners[near[3]]});
    }
}

void OcclusionGrid::cover(const Corner* const (&quad)[4]) {
    // Twice the area, by the shoelace sum: its sign says which way round the corners go.
    float area = 0;
    for (int i = 0; i < 4; ++i) area += quad[i]->x * quad[(i + 1) % 4]->y - quad[(i + 1) % 4]->x * quad[i]->y;
    if (std::fabs(area) < 2.0f) return;  // edge on: less than a cell could be wholly inside
    const float sign = area > 0 ? 1.0f : -1.0f;
    // Each edge as nx * x + ny * y + offset, positive on the face's side.
    struct Edge {
        float nx, ny, offset;
    };
    Edge edges[4];
    float minX = quad[0]->x, maxX = minX, minY = quad[0]->y, maxY = minY;
    for (int i = 0; i < 4; ++i) {
        const Corner &p = *quad[i], &q = *quad[(i + 1) % 4];
        const float nx = -(q.y - p.y) * sign, ny = (q.x - p.x) * sign;
        edges[i] = {nx, ny, -(nx * p.x + ny * p.y)};
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The face is flat, so its depth is an affine function of the screen position: the farthest
    // it reaches in a cell is at one of the cell's corners. Taken from the larger of the face's
    // two triangles, the better conditioned.
    const Corner& p0 = *quad[0];
    const Corner& p1 = *quad[1];
    const Corner& p2 = *quad[2];
    const Corner& p3 = *quad[3];
    const bool firstHalf = std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) >=
                           std::fabs((p2.x - p0.x) * (p3.y - p0.y) - (p3.x - p0.x) * (p2.y - p0.y));
    const Corner& q1 = firstHalf ? p1 : p2;
    const Corner& q2 = firstHalf ? p2 : p3;
    const float det = (q1.x - p0.x) * (q2.y - p0.y) - (q2.x - p0.x) * (q1.y - p0.y);
    const float dzdx = ((q1.depth - p0.depth) * (q2.y - p0.y) - (q2.depth - p0.depth) * (q1.y - p0.y)) / det;
    const float dzdy = ((q1.x - p0.x) * (q2.depth - p0.depth) - (q2.x - p0.x) * (q1.depth - p0.depth)) / det;
    const float z0 = p0.depth - dzdx * p0.x - dzdy * p0.y;
    const float farX = dzdx > 0 ? 1.0f : 0.0f, farY = dzdy > 0 ? 1.0f : 0.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(columns_ - 1, static_cast<int>(std::ceil(maxX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(rows_ - 1, static_cast<int>(std::ceil(maxY)) - 1);
    for (int y = y0; y <= y1; ++y) {
        // The cells x..x+1 of this row wholly on the inner side of every edge: each edge bounds
        // x by the cell's corner farthest out on its side.
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        for (const Edge& e : edges) {
            const float cy = static_cast<float>(y) + (e.ny < 0 ? 1.0f : 0.0f);
            const float rest = e.ny * cy + e.offset;  // nx * cx + rest >= 0
            if (e.nx > 0) lo = std::max(lo, std::ceil(-rest / e.nx));
            else if (e.nx < 0)
                hi = std::min(hi, std::floor(rest / -e.nx) - 1);
            else if (rest < 0)
                hi = lo - 1;
        }
        if (hi < lo) continue;
        float* row = depth_.data() + static_cast<std::size_t>(y) * columns_;
        const float rowDepth = z0 + dzdy * (static_cast<float>(y) + farY) + kDepthMargin;
        for (int x = static_cast<int>(lo), end = static_cast<int>(hi); x <= end; ++x)
            row[x] = std::min(row[x], rowDepth + dzdx * (static_cast<float>(x) + farX));
    }
}

bool OcclusionGrid::hidden(const Mat4& placement, Vec3 size) const {
    Corners corners;
    return !depth_.empty() && project(placement, size, corners) && behind(corners.data(), 8);
}

bool OcclusionGrid::hidden(const std::array<Vec4, 4>& clipCorners) const {
    Corner corners[4];
    if (depth_.empty()) return false;
    for (int i = 0; i < 4; ++i)
        if (!toScreen(clipCorners[i], corners[i])) return false;
    return behind(corners, 4);
}

bool OcclusionGrid::behind(const Corner* corners, int count) const {
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY, nearest = corners[0].depth;
    for (int i = 1; i < count; ++i) {
        const Corner& c = corners[i];
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
        nearest = std::min(nearest, c.depth);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(columns_ - 1, static_cast<int>(std::ceil(maxX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(rows_ - 1, static_cast<int>(std::ceil(maxY)) - 1);
    if (x0 > x1 || y0 > y1) return false;  // off the screen: for the view's own test to say
    // The middle first: a shape in sight is seldom covered there.
    if (depth_[static_cast<std::size_t>((y0 + y1) / 2) * columns_ + (x0 + x1) / 2] >= nearest) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (depth_[static_cast<std::size_t>(y) * columns_ + x] >= nearest) return false;
    return true;
}

}  // namespace render
