// Cell layout, obstacle blocking, regions and the grid queries behind path planning.
#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {

namespace {

float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A number of cells as an int, kept within [-2^30, 2^30] so the cast can never overflow: a
// point that far off the grid is simply beyond its edge.
int clampedCells(float cells) {
    // 2^30 is a power of two, so the float holds it exactly and both comparisons are exact.
    constexpr float kFar = 1 << 30;
    if (!(cells > -kFar)) return -(1 << 30);  // NaN too
    return cells < kFar ? static_cast<int>(cells) : 1 << 30;
}

// Separating-axis test of a cell square against a turned rectangle; touching is not overlapping.
bool squareOverlapsRect(Vec2 cell, float half, Vec2 center, Vec2 axis, Vec2 halfSize) {
    // The shapes are apart if their projections are apart on one of four axes: world X, world Z
    // and the rectangle's own two directions. `perp` is `axis` turned a quarter turn.
    Vec2 perp{-axis.y, axis.x};
    Vec2 d = center - cell;
    // Half the rectangle's extent along world X. With axis (0.6, 0.8) and half size (1, 0.5) it is
    // 0.6 * 1 + 0.8 * 0.5 = 1.0.
    float rectOnX = std::fabs(axis.x) * halfSize.x + std::fabs(perp.x) * halfSize.y;
    float rectOnZ = std::fabs(axis.y) * halfSize.x + std::fabs(perp.y) * halfSize.y;
    if (std::fabs(d.x) >= half + rectOnX) return false;
    if (std::fabs(d.y) >= half + rectOnZ) return false;
    if (std::fabs(dot2(d, axis)) >= halfSize.x + half * (std::fabs(axis.x) + std::fabs(axis.y))) return false;
    if (std::fabs(dot2(d, perp)) >= halfSize.y + half * (std::fabs(perp.x) + std::fabs(perp.y))) return false;
    return true;
}

}  // namespace

// Must run before `block`, which starts from the `floor_` mask made here. With no areas the grid
// has zero cells, and the queries answer `kNone`, false or the largest float.
void NavGrid::build(const std::vector<NavRect>& areas, float height, float cellSize) {
    assert(cellSize > 0);
    cellSize_ = cellSize;
    height_ = height;
    width_ = depth_ = 0;
    floor_.clear();
    if (areas.empty()) {
        walkable_.clear();
        region_.clear();
        return;
    }
    Vec2 lo = areas.front().min, hi = areas.front().max;
    for (const NavRect& a : areas) {
        lo = {std::min(lo.x, a.min.x), std::min(lo.y, a.min.y)};
        hi = {std::max(hi.x, a.max.x), std::max(hi.y, a.max.y)};
    }
    origin_ = lo;
    // Rounded up so the last cell covers the remainder: 1.02 m at 0.1 m gives 11 cells. A
    // rectangle of zero width still gets one column.
    width_ = std::max(1, clampedCells(std::ceil((hi.x - lo.x) / cellSize)));
    depth_ = std::max(1, clampedCells(std::ceil((hi.y - lo.y) / cellSize)));
    // The floor's fields keep the grid far smaller (NavFloor); this only keeps the count an int.
    if (static_cast<long long>(width_) * depth_ > kMostCells) depth_ = std::max(1, kMostCells / width_);
    floor_.assign(static_cast<std::size_t>(cellCount()), 0);
    for (int cell = 0; cell < cellCount(); ++cell) {
        Vec2 c = cellCenter(cell);
        for (const NavRect& a : areas)
            if (c.x >= a.min.x && c.x <= a.max.x && c.y >= a.min.y && c.y <= a.max.y) {
                // One containing rectangle is enough, so overlapping areas do no harm. Cells in
                // gaps between rectangles stay 0.
                floor_[cell] = 1;
                break;
            }
    }
    walkable_ = floor_;
    labelRegions();
}

// Restarts from the unblocked floor, so each call replaces the previous obstacles instead of
// adding to them. The caller passes the full list every time, and cells freed by a removed
// obstacle open again.
void NavGrid::block(const std::vector<NavFootprint>& footprints, float radius, float clearance) {
    walkable_ = floor_;
    float half = cellSize_ * 0.5f;
    for (const NavFootprint& f : footprints) {
        // Both comparisons are strict, so a box that just touches a limit still blocks. With the
        // floor at 0 and clearance 2, a bottom at 2.0 blocks and one at 2.1 does not.
        if (f.top < height_ || f.bottom > height_ + clearance) continue;
        // Growing the half sizes keeps the corners square, so a radius of 0.25 reaches about 0.35
        // m out diagonally from a corner.
        Vec2 grown = f.halfSize + Vec2{radius, radius};
        Vec2 perp{-f.axis.y, f.axis.x};
        float reachX = std::fabs(f.axis.x) * grown.x + std::fabs(perp.x) * grown.y;
        float reachZ = std::fabs(f.axis.y) * grown.x + std::fabs(perp.y) * grown.y;
        // Only cells within the turned rectangle's axis-aligned bounds are tested. For a footprint
        // wholly off the grid the first index ends up above the last, and the loops do not run.
        int x0 = std::max(0, clampedCells(std::floor((f.center.x - reachX - origin_.x) / cellSize_)));
        int x1 = std::min(width_ - 1, clampedCells(std::floor((f.center.x + reachX - origin_.x) / cellSize_)));
        int z0 = std::max(0, clampedCells(std::floor((f.center.y - reachZ - origin_.y) / cellSize_)));
        int z1 = std::min(depth_ - 1, clampedCells(std::floor((f.center.y + reachZ - origin_.y) / cellSize_)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                int cell = z * width_ + x;
                if (walkable_[cell] && squareOverlapsRect(cellCenter(cell), half, f.center, f.axis, grown))
                    walkable_[cell] = 0;
            }
    }
    // Obstacles can cut one region in two, so the labels are made again from the new mask.
    labelRegions();
}

// Flood-fills from each walkable cell that has no label yet, numbering regions from 0 in scan
// order.
void NavGrid::labelRegions() {
    region_.assign(static_cast<std::size_t>(cellCount()), kNone);
    int next = 0;
    for (int seed = 0; seed < cellCount(); ++seed) {
        if (!walkable_[seed] || region_[seed] != kNone) continue;
        queue_.clear();
        queue_.push_back(seed);
        // Labelled when queued, not when visited, so a cell enters the queue only once.
        region_[seed] = next;
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            int cell = queue_[head];
            int x = cell % width_, z = cell / width_;
            // Only side neighbours connect. Two cells touching at a corner alone are not joined,
            // which agrees with the corner rule in `clearLine`.
            const int neighbours[4][2] = {{x - 1, z}, {x + 1, z}, {x, z - 1}, {x, z + 1}};
            for (const auto& n : neighbours) {
                // Checked on x and z before the index is formed: x - 1 in column 0 would otherwise
                // land on the last cell of the row before.
                if (n[0] < 0 || n[0] >= width_ || n[1] < 0 || n[1] >= depth_) continue;
                int other = n[1] * width_ + n[0];
                if (walkable_[other] && region_[other] == kNone) {
                    region_[other] = next;
                    queue_.push_back(other);
                }
            }
        }
        ++next;
    }
}

int NavGrid::cellAt(Vec2 p) const {
    if (cellCount() == 0) return kNone;
    float gx = (p.x - origin_.x) / cellSize_;
    float gz = (p.y - origin_.y) / cellSize_;
    // Compared as floats first: a point far off the grid would overflow an int.
    if (!(gx >= 0 && gz >= 0 && gx < static_cast<float>(width_) && gz < static_cast<float>(depth_))) return kNone;
    int x = std::min(width_ - 1, static_cast<int>(gx)), z = std::min(depth_ - 1, static_cast<int>(gz));
    // Cells are numbered row by row along X. With the origin at 0, cells of 0.1 and a width of 20,
    // the point (0.25, 0.13) is in column 2, row 1: cell 22.
    return z * width_ + x;
}

Vec2 NavGrid::cellCenter(int cell) const {
    // `kNone` from `cellAt` must be filtered out before calling this.
    assert(cell >= 0 && cell < cellCount());
    return {origin_.x + (static_cast<float>(cell % width_) + 0.5f) * cellSize_,
            origin_.y + (static_cast<float>(cell / width_) + 0.5f) * cellSize_};
}

// Scans the whole grid, so the cost grows with the cell count, not with the distance to the
// answer.
int NavGrid::nearestWalkable(Vec2 p, int inRegion) const {
    float half = cellSize_ * 0.5f;
    float best = std::numeric_limits<float>::max();
    int found = kNone;
    for (int cell = 0; cell < cellCount(); ++cell) {
        if (!walkable_[cell] || (inRegion != kNone && region_[cell] != inRegion)) continue;
        Vec2 c = cellCenter(cell);
        // Measured to the cell's square, not its centre, so a point inside a walkable cell is at
        // distance 0 from it. With a half size of 0.05, a point 0.2 from the centre is 0.15 away.
        float dx = std::max(std::fabs(p.x - c.x) - half, 0.0f);
        float dz = std::max(std::fabs(p.y - c.y) - half, 0.0f);
        float d = dx * dx + dz * dz;
        // Strictly less, so on a tie the lowest cell number wins and the result is repeatable.
        if (d < best) {
            best = d;
            found = cell;
        }
    }
    return found;
}

Vec2 NavGrid::closestPointInCell(int cell, Vec2 p) const {
    Vec2 c = cellCenter(cell);
    // A point on the shared edge could be read back as the neighbouring (maybe blocked) cell.
    float half = cellSize_ * 0.499f;
    return {std::clamp(p.x, c.x - half, c.x + half), std::clamp(p.y, c.y - half, c.y + half)};
}

// Walks the cells from start to end in the order the segment enters them. An end off the grid or
// on a blocked cell fails at once.
bool NavGrid::clearLine(Vec2 from, Vec2 to) const {
    int start = cellAt(from), end = cellAt(to);
    if (!walkable(start) || !walkable(end)) return false;
    float gx = (from.x - origin_.x) / cellSize_, gz = (from.y - origin_.y) / cellSize_;
    float dx = (to.x - from.x) / cellSize_, dz = (to.y - from.y) / cellSize_;
    int x = start % width_, z = start / width_;
    const int endX = end % width_, endZ = end / width_;
    const int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    constexpr float kNever = std::numeric_limits<float>::infinity();
    const float deltaX = dx != 0 ? std::fabs(1 / dx) : kNever;
    const float deltaZ = dz != 0 ? std::fabs(1 / dz) : kNever;
    // Fraction of the segment, 0 to 1, at which it first crosses a column edge; `deltaX` is the
    // fraction per further column. From gx = 2.25 with dx = 4, `deltaX` is 0.25 and `nextX` is
    // 0.75 * 0.25 = 0.1875.
    float nextX = dx > 0 ? (x + 1 - gx) * deltaX : dx < 0 ? (gx - x) * deltaX : kNever;
    float nextZ = dz > 0 ? (z + 1 - gz) * deltaZ : dz < 0 ? (gz - z) * deltaZ : kNever;
    auto open = [&](int cx, int cz) {
        return cx >= 0 && cx < width_ && cz >= 0 && cz < depth_ && walkable_[cz * width_ + cx];
    };
    // Bounds the walk should rounding carry it past the end cell. From cell (2, 1) to (5, 3) there
    // are 3 + 2 = 5 steps.
    int stepsLeft = std::abs(endX - x) + std::abs(endZ - z);
    while ((x != endX || z != endZ) && stepsLeft-- > 0) {
        if (std::fabs(nextX - nextZ) < 1e-5f) {
            // Through a corner: both cells beside it must be open, as for a diagonal step.
            if (!open(x + stepX, z) || !open(x, z + stepZ)) return false;
            x += stepX;
            z += stepZ;
            nextX += deltaX;
            nextZ += deltaZ;
            // A corner crossing moves on both axes, so it uses up two steps; the loop condition
            // took the first.
            --stepsLeft;
        } else if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
        if (!open(x, z)) return false;
    }
    return true;
}

// Measured to the box around all the areas, so a point in a gap between them also gives 0. An
// empty grid returns the largest float, so it loses any comparison for the nearest.
float NavGrid::distanceToBounds(Vec2 p) const {
    if (cellCount() == 0) return std::numeric_limits<float>::max();
    float maxX = origin_.x + width_ * cellSize_, maxZ = origin_.y + depth_ * cellSize_;
    float dx = std::max({origin_.x - p.x, 0.0f, p.x - maxX});
    float dz = std::max({origin_.y - p.y, 0.0f, p.y - maxZ});
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace engine
