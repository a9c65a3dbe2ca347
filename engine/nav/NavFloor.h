// A walkable floor for path-finding agents: rectangles on the XZ plane at the height of its
// object, cut into square cells. The object's rotation is not used: the rectangles stay
// aligned with the world axes. Agents keep their centre on the rectangles (to within half a
// cell); obstacles are grown by `agentRadius`, which every agent on this floor shares.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/nav/NavGrid.h"

namespace engine {

// One rectangle of a floor: its centre (X, Z) relative to the floor object and its size.
struct NavArea {
    // A cabin floor spans tens of metres; a rectangle a kilometre out is a typing mistake, and
    // far enough out its cells could not be counted.
    static constexpr float kFarthest = 1000;

    Vec2 center;
    Vec2 size{1, 1};
    void describe(FieldVisitor& f) {
        f("center", center, magnitudeAtMost(kFarthest), "the rectangle's middle in the object's own space");
        f("size", size, magnitudeAtMost(kFarthest), "the rectangle's size in X and Z (Y is ignored)");
    }
};

class NavFloor : public Component {
    ENGINE_COMPONENT(NavFloor)
public:
    std::vector<NavArea> areas;
    float cellSize = 0.1f;
    float agentRadius = 0.25f;
    // Height above the floor that agents need free: obstacles wholly above it block nothing.
    float clearance = 2.0f;

    void describe(FieldVisitor& f) override;

    // The rectangles in world X and Z, and the cell size actually used (a bad one is reported
    // once and replaced by a safe value).
    void worldRects(std::vector<NavRect>& out) const;
    float usableCellSize() const;
    float height() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    mutable bool reported_ = false;
};

}  // namespace engine
