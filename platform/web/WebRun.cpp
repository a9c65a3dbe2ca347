// The loop's state lives as long as the page; the browser owns the schedule, so the loop is a
// callback and not a while loop.
#include "platform/web/WebRun.h"

#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "platform/FrameClock.h"
#include "platform/web/AutomationHooks.h"
#include "platform/web/FrameHold.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebPointerInput.h"
#include "render/Renderer.h"

namespace platform::web {

namespace {

struct Loop {
    App& app;
    engine::World& world;
    std::unique_ptr<WebCanvas> canvas;
    std::unique_ptr<render::Renderer> renderer;
    WebPointerInput input;
    FrameClock clock;
    render::RendererOptions rendererOptions;
    engine::Callback<void()> afterFirstShown;
    bool drewFirstFrame = false;
    bool contextLost = false;         // the browser took the GL context away; the game plays on, unseen
    std::optional<FrameHold> hold{};  // frames on the fixed step, held still after a count
};

// Runs as a task of its own after the animation frame that drew the first picture, so the
// browser has painted it before.
void afterFirstShown(void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    if (loop.afterFirstShown) loop.afterFirstShown();
}

EM_BOOL onFrame(double nowMilliseconds, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    engine::World& world = loop.world;
    // Held still, the game neither moves nor draws: the canvas keeps the last picture.
    std::optional<float> fixedStep = loop.hold ? loop.hold->nextFrame() : std::nullopt;
    if (loop.hold && !fixedStep) return EM_TRUE;
    if (loop.canvas->fitToPage()) {
        const CanvasMetrics& m = loop.canvas->metrics();
        world.screen() = {m.drawableWidth, m.drawableHeight, m.safeArea, static_cast<float>(m.pixelRatio)};
    }
    float deltaTime = fixedStep ? *fixedStep : loop.clock.tick(nowMilliseconds / 1000.0);
    if (auto end = loop.app.end(deltaTime)) {
        if (!end->message.empty()) {
            engine::Log::error(end->message);
            WebPage::showMessage(("The game stopped: " + end->message).c_str());
        }
        return EM_FALSE;
    }
    loop.app.frame(deltaTime);
    loop.input.frameDone(world.pointer());
    if (loop.contextLost) return EM_TRUE;
    loop.renderer->draw(world);
    loop.app.shown();
    if (!loop.drewFirstFrame) {
        loop.drewFirstFrame = true;
        WebPage::firstFrameDrawn();
        emscripten_set_timeout(afterFirstShown, 0, &loop);
    }
    return EM_TRUE;
}

// Handlers return true so the browser does no default action: no scrolling, zooming or
// made-up mouse events from a finger.
EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    loop.input.touch(eventType, *event, loop.canvas->metrics(), loop.world.pointer());
    return EM_TRUE;
}

EM_BOOL onCanvasMouse(int eventType, const EmscriptenMouseEvent* event, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    loop.input.mouse(eventType, *event, true, loop.canvas->metrics(), loop.world.pointer());
    return EM_TRUE;
}

EM_BOOL onWindowMouseUp(int eventType, const EmscriptenMouseEvent* event, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    loop.input.mouse(eventType, *event, false, loop.canvas->metrics(), loop.world.pointer());
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    loop.input.releaseAll(loop.world.pointer());
    return EM_FALSE;
}

// A hidden tab gets no animation frames; when it shows again the gap is not game time.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    if (event->hidden) loop.input.releaseAll(loop.world.pointer());
    else
        loop.clock.reset();
    return EM_FALSE;
}

// A phone may take the GL context back (memory pressure, a driver reset); everything the
// renderer made on it is gone. Answering true asks the browser to give a new one.
EM_BOOL onContextLost(int, const void*, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    loop.contextLost = true;
    engine::Log::warning("the browser took the drawing context away; drawing stops until it comes back");
    engine::Trace::emit("gl_context", {{"state", "lost"}});
    return EM_TRUE;
}

// The context is back but empty: a new renderer makes its shaders, meshes and font again.
EM_BOOL onContextRestored(int, const void*, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    loop.canvas->makeCurrent();
    loop.renderer = std::make_unique<render::Renderer>(loop.rendererOptions);
    loop.contextLost = false;
    engine::Log::info("the drawing context is back; drawing resumes");
    engine::Trace::emit("gl_context", {{"state", "restored"}});
    return EM_TRUE;
}

void listen(Loop& loop) {
    const char* canvas = loop.canvas->selector();
    emscripten_set_touchstart_callback(canvas, &loop, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, &loop, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, &loop, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, &loop, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvas, &loop, EM_FALSE, onCanvasMouse);
    emscripten_set_mousemove_callback(canvas, &loop, EM_FALSE, onCanvasMouse);
    emscripten_set_mouseup_callback(canvas, &loop, EM_FALSE, onCanvasMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &loop, EM_FALSE, onWindowMouseUp);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &loop, EM_FALSE, onBlur);
    emscripten_set_visibilitychange_callback(&loop, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(canvas, &loop, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, &loop, EM_FALSE, onContextRestored);
}

}  // namespace

bool run(App& app, const RunOptions& options) {
    engine::World& world = app.world();
    std::string error;
    std::unique_ptr<WebCanvas> canvas = WebCanvas::open(
        options.canvas.c_str(), options.maxPixelRatio.value_or(WebCanvas::kDefaultMaxPixelRatio), error);
    if (!canvas) {
        WebPage::showMessage(("This game needs WebGL 2, and " + error + ".").c_str());
        return false;
    }
    const CanvasMetrics& m = canvas->metrics();
    world.screen() = {m.drawableWidth, m.drawableHeight, m.safeArea, static_cast<float>(m.pixelRatio)};
    // The page keeps the loop for as long as it is open.
    auto* loop = new Loop{app,
                          world,
                          std::move(canvas),
                          nullptr,
                          {},
                          FrameClock(options.maxFrameSeconds),
                          render::RendererOptions{options.fontPath},
                          options.afterFirstShown};
    loop->renderer = std::make_unique<render::Renderer>(loop->rendererOptions);
    if (options.holdAfterFrames) {
        loop->hold.emplace(options.fixedStep, *options.holdAfterFrames);
        FrameHold::install(*loop->hold);
    }
    listen(*loop);
    AutomationHooks::install(*loop->canvas);
    emscripten_request_animation_frame_loop(onFrame, loop);
    return true;
}

}  // namespace platform::web
