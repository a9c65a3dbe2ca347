// The UI of the world: enabled canvases in draw order, hit tests, the list of what to draw, and
// at the UI phase the pointer handed to the element under it (such a press is marked taken, so
// the world's taps ignore it). Draw order: canvases by sort order; in a canvas depth-first,
// parents first, later siblings on top; an object with its own canvas is not in its parent's.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiPointerRouter.h"

namespace engine {

class Image;
class RectTransform;
class Text;

class UiSystem : public System {
public:
    UiSystem();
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
    // An active element of a canvas and what hit tests and drawing ask of it, remembered until
    // the objects, their activation or their components next change; layout and the
    // raycastTarget flags are read afresh every walk, as tweens and code change them any time.
    struct Element {
        Object* object;
        const RectTransform* rect;  // nullptr: it shares its parent's placement
        int parent;                 // its parent's place in elements_; -1 for the canvas's own object
        const Image* image;         // the enabled ones, if any
        const Text* text;
        bool handlesEvents;  // an enabled button or event trigger
    };
    struct CanvasEntry {
        Ref<Canvas> canvas;
        std::uint64_t enabledOrder;
        std::size_t firstElement = 0, elementCount = 0;  // its elements, in elements_
    };

    // Canvases by sort order, then by the order they were enabled in.
    void sortCanvases();
    // Calls visit(canvas, element, placement) for every active element in draw order.
    template <class Visit>
    void walk(Visit&& visit);
    void rememberElements();
    void addElements(Object& object, int parent);

    std::vector<CanvasEntry> canvases_;
    std::uint64_t nextEnabledOrder_ = 0;
    std::vector<Element> elements_;    // each canvas's elements depth-first, parents first
    std::vector<UiPlacement> placed_;  // scratch of a walk, by element
    World::Remembered<bool> elementsOf_;
    bool canvasesChanged_ = true;
    UiPointerRouter router_;
};

}  // namespace engine
