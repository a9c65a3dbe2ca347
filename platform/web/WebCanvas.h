// The game's canvas on the page and its WebGL 2 context. The drawing buffer is kept at the
// canvas's size on the page times the device pixel ratio, so the world's screen is in real
// pixels and text stays sharp on a phone; the page's safe-area insets (notch, home bar) that
// reach over the canvas come with it. Not the page's layout: site/index.html sizes the canvas.
#pragma once

#include <emscripten/html5_webgl.h>

#include "engine/core/Pointer.h"

#include <memory>
#include <string>

namespace platform::web {

struct CanvasMetrics {
    double cssWidth = 1, cssHeight = 1;         // the canvas on the page, in CSS pixels
    int drawableWidth = 1, drawableHeight = 1;  // its drawing buffer, in device pixels
    double pixelRatio = 1;                      // device pixels per CSS pixel
    engine::SafeInsets safeArea;                // in device pixels, on the canvas's own edges
};

class WebCanvas {
public:
    // Null with `error` set when the browser gives no WebGL 2 context for `selector`.
    static std::unique_ptr<WebCanvas> open(const char* selector, std::string& error);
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
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    CanvasMetrics metrics_{1, 1, 0, 0};  // no buffer size yet: the first fit always sets one
};

}  // namespace platform::web
