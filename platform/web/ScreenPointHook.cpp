// The look-up: the object by path in find order, its screen point in drawable pixels from the
// bottom-left, then CSS pixels from the top-left of the canvas.
#include "platform/web/ScreenPointHook.h"

#include <emscripten/emscripten.h>

#include "engine/core/World.h"
#include "engine/view/ScreenPoint.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/web/WebCanvas.h"

namespace {

const platform::web::WebCanvas* hookedCanvas = nullptr;
float answer[2];

EM_JS(void, defineScreenPointOf, (), {
    Module['screenPointOf'] = function(path) {
        var at = ccall('skyhost_screenPointOf', 'number', ['string'], [path]);
        return at ? {x: HEAPF32[at >> 2], y: HEAPF32[(at >> 2) + 1]} : null;
    };
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* skyhost_screenPointOf(const char* path) {
    engine::World* world = engine::World::currentOrNull();
    if (!world || !hookedCanvas) return nullptr;
    engine::Object* object = platform::findByPath(*world, path);
    auto at = object ? engine::screenPointOf(*object) : std::nullopt;
    if (!at) return nullptr;
    const platform::web::CanvasMetrics& m = hookedCanvas->metrics();
    answer[0] = static_cast<float>(at->x * m.cssWidth / m.drawableWidth);
    answer[1] = static_cast<float>((m.drawableHeight - at->y) * m.cssHeight / m.drawableHeight);
    return answer;
}

namespace platform::web {

void ScreenPointHook::install(const WebCanvas& canvas) {
    hookedCanvas = &canvas;
    defineScreenPointOf();
}

}  // namespace platform::web
