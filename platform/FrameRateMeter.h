// Counts the frames a window shows and times a stretch of them, for measuring the game's speed
// on the machine it runs on: frames per second between two frame numbers, and the time from
// program start to the first frame shown. Times are the caller's clock, in seconds.
#pragma once

namespace platform {

class FrameRateMeter {
public:
    // Frames are counted from 1 at each `shown`; the rate covers frames `first` to `last`.
    FrameRateMeter(double startSeconds, int first = 60, int last = 660);

    // One frame was shown at `nowSeconds`; true once frame `last` has been shown.
    bool shown(double nowSeconds);

    bool done() const { return frames_ >= last_; }
    double framesPerSecond() const;
    double firstFrameSeconds() const { return firstFrame_ - start_; }

private:
    double start_;
    int first_, last_;
    int frames_ = 0;
    double firstFrame_ = 0, firstCounted_ = 0, lastCounted_ = 0;
};

}  // namespace platform
