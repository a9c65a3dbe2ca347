// Fingers on a touch screen into the world's pointer state, the same on every platform that has
// them: touches with their phases, the first finger down also driving the primary button (so
// code reading only the button works on a phone), and a touch that begins and ends between two
// frames held for one frame, so the game sees it begin before it sees it end.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Pointer.h"

namespace platform {

class FingerTracker {
public:
    void down(int id, engine::Vec2 at, engine::PointerState& pointer);
    void moved(int id, engine::Vec2 at, engine::PointerState& pointer);
    // `canceled`: the system took the touch away (a call, a gesture of the phone).
    void up(int id, engine::Vec2 at, bool canceled, engine::PointerState& pointer);
    // After each frame: the touches held over for it end now.
    void frameDone(engine::PointerState& pointer);
    // Focus lost: every touch is canceled and the button let go.
    void releaseAll(engine::PointerState& pointer);
    // A finger drives the pointer now (so a mouse does not).
    bool hasFinger() const { return hasPrimary_; }

private:
    struct HeldEnd {
        int id = 0;
        bool canceled = false;
    };

    bool hasPrimary_ = false;
    int primaryFinger_ = 0;
    std::array<HeldEnd, engine::PointerState::kMaxTouches> heldEnds_{};
    std::size_t heldEndCount_ = 0;
};

}  // namespace platform
