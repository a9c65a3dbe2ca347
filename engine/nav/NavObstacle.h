// A box that agents walk around: while it is enabled (and its object active) the floor cells
// under it, grown by the floor's agent radius, are not walkable. Switching it on or off, or
// moving it, makes moving agents plan again. Its object's turn about the vertical axis is
// followed; tilt is not (the box is taken as standing upright).
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/nav/NavGrid.h"

namespace engine {

class NavObstacle : public Component {
    ENGINE_COMPONENT(NavObstacle)
public:
    Vec3 center;              // in the object's own space
    Vec3 size = Vec3::one();  // in the object's own space, scaled with it

    void describe(FieldVisitor& f) override;

    // Where the box stands now, on the floor plane; worked out again only once its transform,
    // a parent's or its own fields have changed.
    const NavFootprint& footprint() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    NavFootprint placeOnFloor() const;

    struct Placed {
        NavFootprint footprint;
        Vec3 center, size;
        std::uint32_t worldChanges = 0;
        bool known = false;
    };
    mutable Placed placed_;
};

}  // namespace engine
