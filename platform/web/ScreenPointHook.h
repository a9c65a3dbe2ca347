// A look-up for automation in the page: `Module.screenPointOf("/HUD/StartButtonGreen")` gives
// where an object is on the page, in CSS pixels from the canvas's top-left corner (as a finger
// or a test taps), or null when it is not there or not on screen. It reads, never acts.
#pragma once

namespace platform::web {

class WebCanvas;

class ScreenPointHook {
public:
    // Makes the look-up answer for `canvas` (which outlives the page's script).
    static void install(const WebCanvas& canvas);
};

}  // namespace platform::web
