// Look-ups for automation in the page (tests, a person at the browser's console): where objects
// are on the screen and which objects show a text. They read, never act.
#pragma once

namespace platform::web {

class WebCanvas;

// Points are CSS pixels from the canvas's top-left corner, as a finger or a test taps, or null
// when the object is not there or not on screen:
//   Module.screenPointOf("/HUD/StartButtonGreen")  where the object shows;
//   Module.tapPointOf("/Seats/Seat3L1")            a point whose tap reaches the object (or a
//                                                  part of it) first, past the UI and the cabin;
//   Module.objectsShowing("3B")                    paths of active objects whose text reads so;
//   Module.screenBoundsOf("/Orders/Card0")         {left, top, right, bottom}: what the object and
//                                                  its children cover on screen.
class AutomationHooks {
public:
    // Makes the look-ups answer for `canvas` (which outlives the page's script).
    static void install(const WebCanvas& canvas);
};

}  // namespace platform::web
