// The root of a UI tree: a portrait reference frame of 1080 x 1920 reference pixels scaled to
// the screen's safe area by min(width / 1080, height / 1920), so the whole frame is always in
// sight and on a screen of another shape the canvas grows along the spare side: edge-anchored
// elements follow the safe area's edges, centred ones stay centred (390 x 844 gives a canvas
// 1080 x 2337). Drawing is the renderer's.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Pointer.h"
#include "engine/ui/Rect.h"

namespace engine {

// The canvas fills the screen: a rect transform on its own object plays no part.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    // Canvases draw (and take presses) from the lowest sort order up; on a tie, the one enabled
    // first is below.
    int sortOrder = 0;
    // What every button of the canvas sounds like when clicked; empty: silent.
    std::string clickSound;

    void describe(FieldVisitor& f) override;

    // Screen pixels per reference pixel on `screen`; 1 for an empty (minimised) screen.
    static float scaleFor(const Screen& screen);
    // The canvas size in reference pixels on `screen`: at least 1080 x 1920.
    static Vec2 sizeFor(const Screen& screen);
    // Where the canvas lies on the screen: its bottom-left corner in screen pixels and its size.
    static Rect screenRectFor(const Screen& screen);

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
