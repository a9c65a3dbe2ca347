// The look-ups: the object by path in find order, its screen point (or rectangle) in drawable
// pixels from the bottom-left, then CSS pixels from the top-left of the canvas. A tap point is searched in rings
// around the screen point, for objects partly hidden behind others.
#include "platform/web/AutomationHooks.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/look/WorldText.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/view/Camera.h"
#include "engine/view/ScreenBounds.h"
#include "engine/view/ScreenPoint.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/web/WebCanvas.h"

namespace {

using engine::Vec2;

// Borrowed from install(), so the canvas must outlive the look-ups. While it is null, objectAt()
// finds nothing and the point and bounds look-ups answer null.
const platform::web::WebCanvas* hookedCanvas = nullptr;
// Static because the script receives a bare address and reads it after the C++ function has
// returned. Each toPage() overwrites it, so a result has to be copied before the next call.
float answer[2];
float boundsAnswer[4];
std::string pathsAnswer;

constexpr float kRingStep = 6;  // drawable pixels between rings
constexpr int kRings = 40;      // so up to 240 pixels away
// The spacing widens with the ring: points lie about 3 pixels apart on the first and about 126 on
// the last, so a small visible part far from the centre can be missed.
constexpr int kPointsPerRing = 12;

// The answers' fields are quoted, so the minifier of the site's script keeps their names.
EM_JS(void, defineLookUps, (), {
    function lookUp(name) {
        return function(path) {
            // The result is a byte address, while HEAPF32 counts in four-byte floats, hence the
            // shift: address 1000 is element 250. The values are copied into a new object, so
            // later look-ups do not change it.
            var at = ccall(name, 'number', ['string'], [path]);
            return at ? {'x' : HEAPF32[at >> 2], 'y' : HEAPF32[(at >> 2) + 1]} : null;
        };
    }
    Module['screenPointOf'] = lookUp('skyhost_screenPointOf');
    Module['tapPointOf'] = lookUp('skyhost_tapPointOf');
    Module['screenBoundsOf'] = function(path) {
        var at = ccall('skyhost_screenBoundsOf', 'number', ['string'], [path]);
        if (!at) return null;
        var f = at >> 2;
        return {'left' : HEAPF32[f], 'top' : HEAPF32[f + 1], 'right' : HEAPF32[f + 2], 'bottom' : HEAPF32[f + 3]};
    };
    Module['objectsShowing'] = function(text) {
        var paths = ccall('skyhost_objectsShowing', 'string', ['string'], [text]);
        // Splitting an empty string would give a list with one empty path, so no match is answered
        // with an empty list here.
        return paths ? paths.split('\n') : [];
    };
});

// The text must match in full, and disabled components do not count.
bool shows(const engine::Object& object, const std::string& text) {
    for (auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* ui = dynamic_cast<const engine::Text*>(component.get()); ui && ui->text() == text) return true;
        if (auto* cabin = dynamic_cast<const engine::WorldText*>(component.get()); cabin && cabin->text() == text)
            return true;
    }
    return false;
}

// Scales to CSS size and flips y. With a 1080 x 1920 drawable shown at 540 x 960, the point (540,
// 1440) becomes (270, 240). Needs hookedCanvas set, which objectAt() has checked for its callers.
const float* toPage(Vec2 at) {
    const platform::web::CanvasMetrics& m = hookedCanvas->metrics();
    answer[0] = static_cast<float>(at.x * m.cssWidth / m.drawableWidth);
    answer[1] = static_cast<float>((m.drawableHeight - at.y) * m.cssHeight / m.drawableHeight);
    return answer;
}

engine::Object* objectAt(const char* path) {
    engine::World* world = engine::World::currentOrNull();
    if (!world || !hookedCanvas) return nullptr;
    engine::Object* object = platform::findByPath(*world, path);
    // An object that is inactive, itself or through a parent, is treated as not found.
    return object && object->activeInHierarchy() ? object : nullptr;
}

// True when a tap at `at` would land on the object: the point is on the screen, no UI lies there
// to take the tap, and the ray from the camera hits the object or one of its descendants. A hit on
// anything else means the object is covered there.
bool tapReaches(engine::World& world, const engine::Camera& camera, const engine::Object& object, Vec2 at) {
    const engine::Screen& screen = world.screen();
    if (at.x < 0 || at.y < 0 || at.x >= screen.width || at.y >= screen.height) return false;
    if (engine::UiSystem::of(world).hitTest(at)) return false;
    auto hit = engine::Physics::raycast(camera.screenPointToRay(at));
    return hit && (hit->object == &object || hit->object->isDescendantOf(object));
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* skyhost_screenPointOf(const char* path) {
    engine::Object* object = objectAt(path);
    auto at = object ? engine::screenPointOf(*object) : std::nullopt;
    return at ? toPage(*at) : nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE const float* skyhost_tapPointOf(const char* path) {
    engine::Object* object = objectAt(path);
    engine::Camera* camera = engine::Camera::main();
    auto centre = object && camera ? engine::screenPointOf(*object) : std::nullopt;
    if (!centre) return nullptr;
    engine::World& world = engine::World::current();
    // The centre is tried first, so an uncovered object gets the same point as from screenPointOf.
    if (tapReaches(world, *camera, *object, *centre)) return toPage(*centre);
    // Rings go outwards and the first point that reaches wins, which keeps the answer near the
    // centre. On ring 2, i = 3 is a quarter turn: 12 pixels straight above it. At worst this casts
    // 480 rays before answering null.
    for (int ring = 1; ring <= kRings; ++ring)
        for (int i = 0; i < kPointsPerRing; ++i) {
            float angle = 6.2831853f * i / kPointsPerRing;
            Vec2 at{centre->x + ring * kRingStep * std::cos(angle), centre->y + ring * kRingStep * std::sin(angle)};
            if (tapReaches(world, *camera, *object, at)) return toPage(at);
        }
    return nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE const float* skyhost_screenBoundsOf(const char* path) {
    engine::Object* object = objectAt(path);
    if (!object) return nullptr;
    auto* rect = object->getComponent<engine::RectTransform>();
    // UI objects have their own screen rectangle; for others the bounds are worked out and may be
    // absent, which answers null.
    std::optional<engine::Rect> bounds = rect ? rect->screenRect() : engine::screenBoundsOf(*object);
    if (!bounds) return nullptr;
    // The top-left corner, then the bottom-right one, in CSS pixels from the canvas's top-left.
    const float* topLeft = toPage({bounds->x, bounds->max().y});
    // Both toPage() calls return the same buffer, so this corner must be copied out before the
    // second one is converted.
    boundsAnswer[0] = topLeft[0];
    boundsAnswer[1] = topLeft[1];
    const float* bottomRight = toPage({bounds->max().x, bounds->y});
    boundsAnswer[2] = bottomRight[0];
    boundsAnswer[3] = bottomRight[1];
    return boundsAnswer;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* skyhost_objectsShowing(const char* text) {
    // The paths stay in a static string so that the returned pointer remains valid until the next
    // call, which clears them. No world or no match gives an empty string, not null.
    pathsAnswer.clear();
    engine::World* world = engine::World::currentOrNull();
    if (!world) return pathsAnswer.c_str();
    std::string wanted = text;
    world->forEachActiveObject([&](engine::Object& object) {
        if (shows(object, wanted)) {
            if (!pathsAnswer.empty()) pathsAnswer += '\n';
            pathsAnswer += object.path();
        }
        return true;
    });
    return pathsAnswer.c_str();
}

namespace platform::web {

void AutomationHooks::install(const WebCanvas& canvas) {
    // Set before the script functions are defined, so that they have a canvas from their first
    // call.
    hookedCanvas = &canvas;
    defineLookUps();
}

}  // namespace platform::web
