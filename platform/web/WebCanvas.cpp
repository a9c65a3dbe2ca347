// Context creation and drawing-buffer sizing through emscripten's html5 API; the safe area from
// the page's probe element, whose padding is the browser's env(safe-area-inset-*).
#include "platform/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace {

// The insets in CSS pixels (top, right, bottom, left) by which the page's safe area reaches
// into the canvas, written to `out`; zeros when the page has no probe.
EM_JS(void, readSafeAreaInsets, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var probe = document.getElementById('safe-area');
    var insets = [ 0, 0, 0, 0 ];
    if (canvas && probe) {
        var style = getComputedStyle(probe);
        var box = canvas.getBoundingClientRect();
        var page = document.documentElement;
        var reach = [
            parseFloat(style.paddingTop) - box.top, parseFloat(style.paddingRight) - (page.clientWidth - box.right),
            parseFloat(style.paddingBottom) - (page.clientHeight - box.bottom), parseFloat(style.paddingLeft) - box.left
        ];
        for (var i = 0; i < 4; ++i) insets[i] = Math.max(0, reach[i] || 0);
    }
    for (var j = 0; j < 4; ++j) HEAPF64[(out >> 3) + j] = insets[j];
});

int toDevicePixels(double css, double ratio) { return static_cast<int>(std::lround(css * ratio)); }

}  // namespace

namespace platform::web {

std::unique_ptr<WebCanvas> WebCanvas::open(const char* selector, double maxPixelRatio, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;  // the cabin is opaque; the page shows through nowhere
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = true;  // the page leaves it off where WebGL is drawn in software
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    // The renderer draws with WebGL 2 alone; turning every extension on one by one would cost
    // the start tens of milliseconds.
    attributes.enableExtensionsByDefault = false;

    // The page has made this context already, with the same settings (index.html); here it is
    // only found.
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    canvas->maxPixelRatio_ = maxPixelRatio;
    canvas->context_ = emscripten_webgl_create_context(selector, &attributes);
    if (canvas->context_ <= 0) {
        error = "this browser gives no WebGL 2 context";
        return nullptr;
    }
    canvas->makeCurrent();
    canvas->fitToPage();
    return canvas;
}

void WebCanvas::makeCurrent() { emscripten_webgl_make_context_current(context_); }

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::fitToPage() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    double ratio = std::min(emscripten_get_device_pixel_ratio(), maxPixelRatio_);
    cssWidth = std::max(1.0, cssWidth);
    cssHeight = std::max(1.0, cssHeight);
    // The insets only move when the canvas does (a rotation, a resize, a zoom).
    bool placed = metrics_.drawableWidth > 0;
    if (placed && cssWidth == metrics_.cssWidth && cssHeight == metrics_.cssHeight && ratio == metrics_.pixelRatio)
        return false;
    metrics_.cssWidth = cssWidth;
    metrics_.cssHeight = cssHeight;
    metrics_.pixelRatio = ratio;

    // A canvas that is not laid out yet still gets a buffer of one pixel, never zero.
    int width = std::max(1, toDevicePixels(cssWidth, ratio));
    int height = std::max(1, toDevicePixels(cssHeight, ratio));
    // Setting a size, even the one it has, makes the browser reset the drawing buffer; the page
    // has usually sized it right before the context was made.
    int shownWidth = 0, shownHeight = 0;
    emscripten_get_canvas_element_size(selector_.c_str(), &shownWidth, &shownHeight);
    if (width != shownWidth || height != shownHeight)
        emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    metrics_.drawableWidth = width;
    metrics_.drawableHeight = height;
    double insets[4];
    readSafeAreaInsets(selector_.c_str(), insets);
    metrics_.safeArea = {toDevicePixels(insets[3], ratio), toDevicePixels(insets[1], ratio),
                         toDevicePixels(insets[0], ratio), toDevicePixels(insets[2], ratio)};
    return true;
}

}  // namespace platform::web
