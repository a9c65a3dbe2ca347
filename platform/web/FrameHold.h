// The browser's frames made reproducible, for tests and pictures to compare: instead of real
// frame time the game runs on a fixed step, as a headless run does, and holds still after a
// number of frames with its last picture on the canvas. The page's `Module.playFrames(n)` lets
// it play n frames more and hold again; `Module.heldAfter()` is the frames played so far once it
// holds, and null while it plays.
#pragma once

#include <optional>

namespace platform::web {

class FrameHold {
public:
    FrameHold(float step, long frames);
    FrameHold(const FrameHold&) = delete;
    FrameHold& operator=(const FrameHold&) = delete;

    // The step of the next frame, or nothing while the game holds.
    std::optional<float> nextFrame();
    void play(long frames) { left_ += frames; }
    bool holding() const { return left_ <= 0; }
    long played() const { return played_; }

    // Makes the page's calls reach `hold` (which lasts as long as the page).
    static void install(FrameHold& hold);

private:
    float step_;
    long left_;
    long played_ = 0;
};

}  // namespace platform::web
