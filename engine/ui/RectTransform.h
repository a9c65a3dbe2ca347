// Where a UI element sits inside its parent's rectangle: anchors (fractions of the parent),
// pivot (fraction of itself), anchored position and size delta, in reference pixels.
// The object's own local scale (x, y) applies about the pivot, to the element and its children.
// Its local position and rotation play no part: UI elements do not turn.
#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    // With both anchors at one point the element keeps its size (sizeDelta is the size); with
    // anchors apart it stretches, and sizeDelta is added to the span between them.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;  // the pivot's offset from its anchor point; tweens move it
    Vec2 sizeDelta{100, 100};
    // For a touch target: when the element shows smaller than this many points (see Screen)
    // on its shorter side, it is scaled up about its pivot, children and all, to that size.
    // 0: no minimum.
    float minimumPoints = 0;

    void describe(FieldVisitor& f) override;

    // The element's rectangle in screen pixels this frame; empty when it is not under a canvas.
    std::optional<Rect> screenRect() const;
};

}  // namespace engine
