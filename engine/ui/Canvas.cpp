// The canvas scale rule, and the canvas's place in the UI system's list while it is enabled.
// Layout inside the canvas lives in UiPlacement.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::describe(FieldVisitor& f) {
    f("sortOrder", sortOrder,
      "canvases draw and take presses from the lowest sort order up; on a tie, the one enabled first is below");
    f("clickSound", clickSound, "the sound of every button of the canvas when clicked; empty: silent");
}

Rect Canvas::screenRectFor(const Screen& screen) {
    const SafeInsets& safe = screen.safeArea;
    float width = static_cast<float>(screen.width - safe.left - safe.right);
    float height = static_cast<float>(screen.height - safe.top - safe.bottom);
    // Insets that leave nothing (a bad report from the platform) are ignored.
    if (width <= 0 || height <= 0 || safe.left < 0 || safe.right < 0 || safe.top < 0 || safe.bottom < 0)
        return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    return {static_cast<float>(safe.left), static_cast<float>(safe.bottom), width, height};
}

float Canvas::scaleFor(const Screen& screen) {
    Rect area = screenRectFor(screen);
    if (area.width <= 0 || area.height <= 0) return 1;
    return std::min(area.width / kReferenceWidth, area.height / kReferenceHeight);
}

Vec2 Canvas::sizeFor(const Screen& screen) {
    Rect area = screenRectFor(screen);
    if (area.width <= 0 || area.height <= 0) return {kReferenceWidth, kReferenceHeight};
    float scale = scaleFor(screen);
    return {area.width / scale, area.height / scale};
}

void Canvas::onEnable() { UiSystem::of(World::current()).addCanvas(*this); }

void Canvas::onDisable() { UiSystem::of(World::current()).removeCanvas(*this); }

}  // namespace engine
