// The UI of the world: enabled canvases in draw order, hit tests, the list of what to draw, and
// at the UI phase the pointer handed to the element under it (such a press is marked taken, so
// the world's taps ignore it). Draw order: canvases by sort order; in a canvas depth-first,
// parents first, later siblings on top; an object with its own canvas is not in its parent's.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiPointerRouter.h"

namespace engine {

class World;
struct UiPlacement;

class UiSystem : public System {
public:
    // The world's UI system, made at the UI phase on first use.
    static UiSystem& of(World& world);

    void step(float deltaTime) override;

    // The topmost element under the point that takes presses, or nullptr: active, and holding
    // an image or text that is a raycast target, a button or an event trigger (enabled ones).
    Object* hitTest(Vec2 screenPoint);
    // Every enabled image and text on an active element of every canvas, back to front.
    // Clears `out` first; keeps its capacity, so a steady frame allocates nothing.
    void collectDrawItems(std::vector<UiDrawItem>& out);

    // Called by canvases as they are enabled and disabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    struct CanvasEntry {
        Ref<Canvas> canvas;
        std::uint64_t enabledOrder;
    };

    // Calls visit(canvas, object, placement) for every active element in draw order.
    template <class Visit>
    void walk(Visit&& visit);
    template <class Visit>
    void walkElement(Canvas& canvas, Object& object, const UiPlacement& parent, bool isRoot, Visit& visit);

    std::vector<CanvasEntry> canvases_;
    std::uint64_t nextEnabledOrder_ = 0;
    UiPointerRouter router_;
};

}  // namespace engine
