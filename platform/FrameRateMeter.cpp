// The frame counting: the rate is the frames after `first` divided by the time they took.
#include "platform/FrameRateMeter.h"

namespace platform {

FrameRateMeter::FrameRateMeter(double startSeconds, int first, int last)
    : start_(startSeconds), first_(first), last_(last) {}

bool FrameRateMeter::shown(double nowSeconds) {
    if (done()) return true;
    ++frames_;
    if (frames_ == 1) firstFrame_ = nowSeconds;
    if (frames_ == first_) firstCounted_ = nowSeconds;
    if (frames_ == last_) lastCounted_ = nowSeconds;
    return done();
}

double FrameRateMeter::framesPerSecond() const {
    double seconds = lastCounted_ - firstCounted_;
    return done() && seconds > 0 ? (last_ - first_) / seconds : 0;
}

}  // namespace platform
