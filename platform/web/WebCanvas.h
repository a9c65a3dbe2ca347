// The game's canvas on the page and its WebGL 2 context. The drawing buffer is kept at the
// canvas's size on the page times the device pixel ratio, so the world's screen is in real
// pixels and text stays sharp on a phone, up to a cap on the ratio (the browser stretches the
// rest), since a phone at three device pixels a CSS pixel would fill more than twice the pixels
// of two and lose frames for it; the page's safe-area insets (notch, home bar) that reach over
// the canvas come with it. Not the page's layout: site/index.html sizes the canvas.
#pragma once

#include <emscripten/html5_webgl.h>

#include "engine/core/Pointer.h"

#include <memory>
#include <string>

namespace platform::web {

struct CanvasMetrics {
    double cssWidth = 1, cssHeight = 1;         // the canvas on the page, in CSS pixels
    int drawableWidth = 1, drawableHeight = 1;  // its drawing buffer, in drawable pixels
    double pixelRatio = 1;                      // drawable pixels per CSS pixel: the device's, capped
    engine::SafeInsets safeArea;                // in device pixels, on the canvas's own edges
};

class WebCanvas {
public:
    // The highest pixel ratio the drawing buffer follows unless told (`?maxscale=` on the page).
    static constexpr double kDefaultMaxPixelRatio = 2;

    // Null with `error` set when the browser gives no WebGL 2 context for `selector`. The
    // drawing buffer follows the device pixel ratio up to `maxPixelRatio`.
    static std::unique_ptr<WebCanvas> open(const char* selector, double maxPixelRatio, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Matches the drawing buffer and the safe area to the canvas on the page (after a rotation, a
    // resize or a zoom that changes the pixel ratio); true when either changed.
    bool fitToPage();
    const CanvasMetrics& metrics() const { return metrics_; }
    // Makes the canvas's context the one GL calls go to (again, after the browser restored it).
    void makeCurrent();
    const char* selector() const { return selector_.c_str(); }

private:
    WebCanvas() = default;

    std::string selector_;
    double maxPixelRatio_ = kDefaultMaxPixelRatio;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    CanvasMetrics metrics_{1, 1, 0, 0, 1, {}};  // no buffer size yet: the first fit always sets one
};

}  // namespace platform::web
