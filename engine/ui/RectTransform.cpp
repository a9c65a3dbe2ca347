// Rect transform fields and its screen rectangle; the anchor and scale arithmetic itself is
// UiPlacement's.
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiPlacement.h"

namespace engine {

// Hands the layout fields to a visitor and works out the element's screen rectangle afresh on each
// call, so a moved anchor or scale shows at once.
void RectTransform::describe(FieldVisitor& f) {
    f("anchorMin", anchorMin,
      "the lower-left anchor, as a share of the parent's rectangle; both anchors at one point keep the size");
    f("anchorMax", anchorMax,
      "the upper-right anchor, as a share of the parent's rectangle; anchors apart stretch the element");
    f("pivot", pivot, "the point of the element that its position places, as a share of its own size");
    f("anchoredPosition", anchoredPosition,
      "the pivot's offset from its anchor point, reference pixels; tweens move it");
    f("sizeDelta", sizeDelta, "the size, reference pixels; with anchors apart, added to the span between them");
    f("minimumPoints", minimumPoints,
      "the least width and height in points (pixels of the device's own density) the element keeps; 0 for none");
}

// With default fields and unit scales directly under the canvas of a 540 x 960 screen without
// insets, the canvas scale is 0.5: layout corner (490, 910), size 100, becomes screen corner (245,
// 455), size 50.
std::optional<Rect> RectTransform::screenRect() const {
    std::optional<UiPlacement> placement = UiPlacement::of(object());
    // A disabled canvas counts as absent, so it leaves this empty too.
    if (!placement) return std::nullopt;
    return placement->screenRect();
}

}  // namespace engine
