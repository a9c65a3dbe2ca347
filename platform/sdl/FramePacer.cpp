// The pacing rule: a frame that came faster than the display could have shown it is padded to
// the cap's period, counted from the end of the last frame's wait.
#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace platform::sdl {

FramePacer::FramePacer(int framesPerSecond, int refreshRate)
    : capSeconds_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0),
      refreshSeconds_(1.0 / (refreshRate > 0 ? refreshRate : kUnknownRefreshRate)) {}

double FramePacer::waitAfterShown(double nowSeconds) {
    double interval = nowSeconds - lastEnd_;
    bool unpaced = started_ && interval < kUnpacedShare * refreshSeconds_;
    double wait = capSeconds_ > 0 && unpaced ? std::max(0.0, capSeconds_ - interval) : 0;
    started_ = true;
    lastEnd_ = nowSeconds + wait;
    return wait;
}

}  // namespace platform::sdl
