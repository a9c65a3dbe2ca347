// Anchor, pivot and scale arithmetic of the UI layout, top-down from the canvas.
// Nothing here is cached: UI elements move every frame while tweens run.
#include "engine/ui/UiPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElement.h"

namespace engine {

UiPlacement UiPlacement::forCanvas(const Screen& screen) {
    Vec2 size = Canvas::sizeFor(screen);
    float s = Canvas::scaleFor(screen);
    Rect area = Canvas::screenRectFor(screen);
    return {{0, 0, size.x, size.y}, {s, s}, {area.x, area.y}, screen.pixelsPerPoint > 0 ? screen.pixelsPerPoint : 1};
}

UiPlacement UiPlacement::child(const RectTransform* rect) const {
    if (!rect) return *this;
    Vec2 parentMin = layout.min();
    Vec2 anchorLow{parentMin.x + rect->anchorMin.x * layout.width, parentMin.y + rect->anchorMin.y * layout.height};
    Vec2 anchorHigh{parentMin.x + rect->anchorMax.x * layout.width, parentMin.y + rect->anchorMax.y * layout.height};
    Vec2 span = anchorHigh - anchorLow;
    Vec2 size = span + rect->sizeDelta;
    Vec2 pivotPoint{anchorLow.x + span.x * rect->pivot.x + rect->anchoredPosition.x,
                    anchorLow.y + span.y * rect->pivot.y + rect->anchoredPosition.y};

    UiPlacement placed;
    placed.pixelsPerPoint = pixelsPerPoint;
    placed.layout = {pivotPoint.x - size.x * rect->pivot.x, pivotPoint.y - size.y * rect->pivot.y, size.x, size.y};
    // Scaling about the pivot: screen = offset + scale * (pivot + own * (p - pivot)).
    Vec3 own = rect->transform().localScale();
    if (rect->minimumPoints > 0) {
        float shown = std::min(std::abs(size.x * scale.x * own.x), std::abs(size.y * scale.y * own.y)) / pixelsPerPoint;
        if (shown > 0 && shown < rect->minimumPoints) {
            float grow = rect->minimumPoints / shown;
            own.x *= grow;
            own.y *= grow;
        }
    }
    placed.scale = {scale.x * own.x, scale.y * own.y};
    placed.offset = {offset.x + scale.x * pivotPoint.x * (1 - own.x), offset.y + scale.y * pivotPoint.y * (1 - own.y)};
    return placed;
}

std::optional<UiPlacement> UiPlacement::of(const Object& object) {
    // An enabled canvas starts a UI tree of its own.
    if (enabledComponent<Canvas>(object)) return forCanvas(World::current().screen());
    if (!object.parent()) return std::nullopt;
    std::optional<UiPlacement> parent = of(*object.parent());
    if (!parent) return std::nullopt;
    return parent->child(object.getComponent<RectTransform>());
}

}  // namespace engine
