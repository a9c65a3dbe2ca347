// The page the game runs in, as the C++ side sees it: switches and numbers in the page's
// address (`?trace=1`, `?level=4`), messages shown over the canvas, and word that the first frame is drawn (the
// page then hides its loading bar). The page's own script is site/index.html.
#pragma once

#include <optional>

namespace platform::web {

class WebPage {
public:
    // True when the address has `?name=1` (or `=true`).
    static bool flag(const char* name);
    // The whole number in `?name=N` when it lies in [lowest, highest]; nothing when the address
    // has none, and nothing with a word in the console when it is not such a number.
    static std::optional<int> number(const char* name, int lowest, int highest);
    // Shows `text` in place of the game (and in the console): for what stops the game.
    static void showMessage(const char* text);
    // Marks the moment (performance mark "skyhost-first-frame") and lets the page uncover the canvas.
    static void firstFrameDrawn();
};

}  // namespace platform::web
