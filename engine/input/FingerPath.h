// A finger's straight way across the screen: pressed at one point, it slides at an even pace
// towards where it aims and arrives after a set time. Scripts and the autoplay bot move the
// pointer along it; it only computes points, it never touches the pointer itself.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct FingerPath {
    Vec2 from;           // where the finger pressed
    double start = 0;    // game time of the press
    double seconds = 0;  // how long the way takes

    // Where the finger is at game time `now` on its way to `to`, the aim as the screen shows it
    // now (a target that moves on screen is followed, never overshot).
    Vec2 at(double now, Vec2 to) const;
    // The finger has reached its aim by `now`: it lets go from there.
    bool arrived(double now) const { return now >= start + seconds; }
};

}  // namespace engine
