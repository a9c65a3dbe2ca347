// The canvas scale rule, and the canvas's place in the UI system's list while it is enabled.
// Layout inside the canvas lives in UiPlacement.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::describe(FieldVisitor& f) {
    f("sortOrder", sortOrder);
    f("clickSound", clickSound);
}

float Canvas::scaleFor(const Screen& screen) {
    if (screen.width <= 0 || screen.height <= 0) return 1;
    return std::min(screen.width / kReferenceWidth, screen.height / kReferenceHeight);
}

Vec2 Canvas::sizeFor(const Screen& screen) {
    if (screen.width <= 0 || screen.height <= 0) return {kReferenceWidth, kReferenceHeight};
    float scale = scaleFor(screen);
    return {screen.width / scale, screen.height / scale};
}

void Canvas::onEnable() { UiSystem::of(World::current()).addCanvas(*this); }

void Canvas::onDisable() { UiSystem::of(World::current()).removeCanvas(*this); }

}  // namespace engine
