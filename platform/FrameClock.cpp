// The capped frame delta.
#include "platform/FrameClock.h"

#include <algorithm>

namespace platform {

// Takes the gap before overwriting `last_`, and stores the uncapped time, so a stall's excess is
// dropped.
float FrameClock::tick(double nowSeconds) {
    float delta = started_ ? static_cast<float>(nowSeconds - last_) : kFirstFrame;
    started_ = true;
    last_ = nowSeconds;
    return std::clamp(delta, 0.0f, maxStep_);
}

}  // namespace platform
