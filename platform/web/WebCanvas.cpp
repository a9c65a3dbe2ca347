// Context creation and drawing-buffer sizing through emscripten's html5 API.
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace platform::web {

std::unique_ptr<WebCanvas> WebCanvas::open(const char* selector, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;  // the cabin is opaque; the page shows through nowhere
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = true;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;

    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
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
    double ratio = emscripten_get_device_pixel_ratio();
    // A canvas that is not laid out yet still gets a buffer of one pixel, never zero.
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    metrics_.cssWidth = std::max(1.0, cssWidth);
    metrics_.cssHeight = std::max(1.0, cssHeight);
    if (width == metrics_.drawableWidth && height == metrics_.drawableHeight) return false;
    emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    metrics_.drawableWidth = width;
    metrics_.drawableHeight = height;
    return true;
}

}  // namespace platform::web
