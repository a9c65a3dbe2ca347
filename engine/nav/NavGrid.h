// The walkable cells of one floor: a square grid on the XZ plane built from the floor's
// rectangles, with cells blocked where enabled obstacles (grown by the agent radius) stand.
// Answers the questions path planning asks; it does not plan paths itself (NavPathPlanner).
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle on the floor, in world X (x) and Z (y).
struct NavRect {
    Vec2 min;
    Vec2 max;
    constexpr bool operator==(const NavRect&) const = default;
};

// An obstacle's footprint: a rectangle turned about the vertical axis, with its height span.
struct NavFootprint {
    Vec2 center;       // world X, Z
    Vec2 axis{1, 0};   // unit direction of the rectangle's first side (its local X)
    Vec2 halfSize;     // half extents along `axis` and along the perpendicular
    float bottom = 0;  // world Y of the box's lowest and highest points
    float top = 0;
    constexpr bool operator==(const NavFootprint&) const = default;
};

class NavGrid {
public:
    static constexpr int kNone = -1;
    // The most cells a grid lays out; a floor's own limits keep it far below (NavFloor).
    static constexpr int kMostCells = 1 << 24;

    // Lays cells of `cellSize` over the bounds of `areas`; a cell is floor when its centre lies in
    // one of them. Every floor cell starts walkable.
    void build(const std::vector<NavRect>& areas, float height, float cellSize);
    // Blocks every floor cell whose square overlaps a footprint grown by `radius`; footprints
    // that do not reach between the floor and `height + clearance` block nothing.
    void block(const std::vector<NavFootprint>& footprints, float radius, float clearance);

    float height() const { return height_; }
    float cellSize() const { return cellSize_; }
    int cellCount() const { return width_ * depth_; }
    int width() const { return width_; }
    int depth() const { return depth_; }
    // The cell containing a point, or kNone outside the grid.
    int cellAt(Vec2 point) const;
    Vec2 cellCenter(int cell) const;
    bool walkable(int cell) const { return cell >= 0 && walkable_[cell] != 0; }
    // Cells of one region share a number; walkable cells of different regions cannot reach
    // each other. kNone for cells that are not walkable.
    int region(int cell) const { return cell >= 0 ? region_[cell] : kNone; }
    // The walkable cell nearest to `point` (in `region`, unless kNone), or kNone when none is.
    int nearestWalkable(Vec2 point, int inRegion = kNone) const;
    // The point of the cell nearest to `point`, kept just inside the cell.
    Vec2 closestPointInCell(int cell, Vec2 point) const;
    // True when every cell the segment crosses is walkable.
    bool clearLine(Vec2 from, Vec2 to) const;
    // Distance from a point to the grid's bounds (0 inside).
    float distanceToBounds(Vec2 point) const;

private:
    void labelRegions();

    Vec2 origin_;
    float cellSize_ = 0.1f;
    float height_ = 0;
    int width_ = 0;
    int depth_ = 0;
    std::vector<unsigned char> floor_;
    std::vector<unsigned char> walkable_;
    std::vector<int> region_;
    std::vector<int> queue_;  // flood-fill scratch, capacity kept
};

}  // namespace engine
