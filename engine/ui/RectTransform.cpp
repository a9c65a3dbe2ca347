// Rect transform fields and its screen rectangle; the anchor and scale arithmetic itself is
// UiPlacement's.
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiPlacement.h"

namespace engine {

void RectTransform::describe(FieldVisitor& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
    f("minimumPoints", minimumPoints);
}

std::optional<Rect> RectTransform::screenRect() const {
    std::optional<UiPlacement> placement = UiPlacement::of(object());
    if (!placement) return std::nullopt;
    return placement->screenRect();
}

}  // namespace engine
