// Game time of the current frame: the frame's delta, the time since launch and the frame count.
// Headless runs feed a fixed step; windowed runs feed real time, capped by the platform.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;           // seconds of game time this frame
    double time = 0;               // seconds of game time since the world began
    std::uint64_t frameCount = 0;  // frames begun so far; the first frame is 1
};

}  // namespace engine
