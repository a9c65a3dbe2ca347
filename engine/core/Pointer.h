// Per-frame pointer state fed by the platform: the primary button, the touches with their
// phases and the pointer position in screen pixels (origin bottom-left, y up).
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

struct PointerState {
    static constexpr std::size_t kMaxTouches = 10;

    bool buttonDown = false;  // the primary button went down this frame
    bool buttonUp = false;    // and went up this frame
    bool buttonHeld = false;  // is down now
    Vec2 position;            // follows the first touch on touch screens
    std::array<Touch, kMaxTouches> touches{};
    std::size_t touchCount = 0;
    // Set by the UI phase when this frame's press landed on an interactable UI element; world
    // selection then ignores the press.
    bool pressTakenByUi = false;

    // A press began this frame: the button went down or a touch began (counted once).
    bool pressBegan() const {
        if (buttonDown) return true;
        for (std::size_t i = 0; i < touchCount; ++i)
            if (touches[i].phase == TouchPhase::Began) return true;
        return false;
    }

    // Called by the world after the frame, so that "this frame" flags last one frame.
    void endFrame();

    // What platforms and automation call when the mouse or a finger acts.
    void mousePress(Vec2 at) {
        buttonDown = buttonHeld = true;
        position = at;
    }
    void mouseMove(Vec2 at) { position = at; }
    void mouseRelease() {
        if (buttonHeld) buttonUp = true;
        buttonHeld = false;
    }
    void touchBegin(int id, Vec2 at);
    void touchMove(int id, Vec2 at);
    void touchEnd(int id, bool canceled = false);
    void addTouch(const Touch& t) {
        if (touchCount < kMaxTouches) touches[touchCount++] = t;
    }
};

// The strips along the screen's edges that a notch, rounded corners or the system's bars may
// cover, in screen pixels. The UI stays inside them; the cabin is drawn under them.
struct SafeInsets {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

struct Screen {
    int width = 1080;
    int height = 1920;
    SafeInsets safeArea;
    // Screen pixels per point, the unit a finger's size is known in (a CSS pixel in the
    // browser, a window coordinate on the desktop); 1 where the platform tells no other.
    float pixelsPerPoint = 1;

    Screen() = default;
    Screen(int width, int height, SafeInsets safeArea = {}, float pixelsPerPoint = 1)
        : width(width), height(height), safeArea(safeArea), pixelsPerPoint(pixelsPerPoint) {}
};

}  // namespace engine
