// Canvas order, the draw-order walk shared by hit tests and the draw list, and the frame step.
// Pointer gestures are the router's; drawing is the renderer's.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/InsertionSort.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

namespace {

// Room for the elements of a busy UI, so that panels coming and going allocate nothing.
constexpr std::size_t kRoomForElements = 512;

}  // namespace

UiSystem::UiSystem() {
    elements_.reserve(kRoomForElements);
    placed_.reserve(kRoomForElements);
}

UiSystem& UiSystem::of(World& world) { return world.ensureSystem<UiSystem>(Phase::Ui); }

void UiSystem::addCanvas(Canvas& canvas) {
    // The counter only grows, so a canvas that is disabled and enabled again goes behind none of
    // its equals: it is drawn last, on top, among canvases of the same sort order.
    canvases_.push_back({Ref<Canvas>(&canvas), nextEnabledOrder_++});
    canvasesChanged_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
    auto it = std::find_if(canvases_.begin(), canvases_.end(),
                           [&](const CanvasEntry& e) { return e.canvas == &canvas; });
    if (it != canvases_.end()) canvases_.erase(it);
    canvasesChanged_ = true;
}

// Flattens all canvases into one list in which each canvas owns one unbroken range. Sorting
// canvases_ later moves only the entries with their ranges, so the parent indexes inside elements_
// stay valid.
void UiSystem::rememberElements() {
    elements_.clear();
    for (CanvasEntry& entry : canvases_) {
        entry.firstElement = elements_.size();
        // An entry whose canvas is gone gets an empty range.
        if (Canvas* canvas = entry.canvas.get()) addElements(canvas->object(), -1);
        entry.elementCount = elements_.size() - entry.firstElement;
    }
    elementsOf_.keep(World::current());
    canvasesChanged_ = false;
}

void UiSystem::addElements(Object& object, int parent) {
    // Returning here drops the whole subtree, which is why testing activeSelf alone is enough:
    // nothing below an inactive object is reached.
    if (!object.activeSelf() || object.destroying()) return;
    // The parent test exempts the canvas's own object, which would otherwise exclude itself and
    // leave every canvas empty.
    if (parent >= 0 && enabledComponent<Canvas>(object)) return;  // drawn in its own turn
    // The index this element is about to get, handed to its children as their parent. A root at 0
    // with a panel at 1 and the panel's label at 2 gives the label parent 1; the panel's next
    // sibling gets index 3 and parent 0.
    const int self = static_cast<int>(elements_.size());
    elements_.push_back({&object, parent >= 0 ? object.getComponent<RectTransform>() : nullptr, parent,
                         enabledComponent<Image>(object), enabledComponent<Text>(object),
                         enabledComponent<Button>(object) || enabledComponent<EventTrigger>(object)});
    for (std::size_t i = 0; i < object.childCount(); ++i) addElements(*object.child(i), self);
}

void UiSystem::sortCanvases() {
    // Sort orders may change at any time; a handful of canvases, nearly always in order
    // already, sort in no time and in place.
    insertionSort(canvases_.data(), canvases_.data() + canvases_.size(),
                  [](const CanvasEntry& a, const CanvasEntry& b) {
                      // The enabled order is unique, so no two entries compare equal and the order
                      // cannot flicker between frames. An entry without a canvas sorts as 0.
                      int sa = a.canvas ? a.canvas->sortOrder : 0, sb = b.canvas ? b.canvas->sortOrder : 0;
                      return sa != sb ? sa < sb : a.enabledOrder < b.enabledOrder;
                  });
}

template <class Visit>
void UiSystem::walk(Visit&& visit) {
    // Must come before anything reads elements_, because the list holds raw pointers to objects
    // and components that may have changed since the last walk.
    if (canvasesChanged_ || !elementsOf_.still(World::current())) rememberElements();
    sortCanvases();
    const UiPlacement screen = UiPlacement::forCanvas(World::current().screen());
    placed_.resize(elements_.size());
    for (const CanvasEntry& entry : canvases_) {
        Canvas* canvas = entry.canvas.get();
        if (!canvas) continue;
        for (std::size_t i = entry.firstElement; i < entry.firstElement + entry.elementCount; ++i) {
            const Element& e = elements_[i];
            // Parents stand before their children in elements_, so the parent's placement has
            // already been worked out in this same walk. A canvas's own object fills the screen.
            placed_[i] = e.parent < 0 ? screen : placed_[e.parent].child(e.rect);
            visit(*canvas, e, placed_[i]);
        }
    }
}

Object* UiSystem::hitTest(Vec2 screenPoint) {
    Object* top = nullptr;
    // The walk runs back to front, so each later hit overwrites the earlier one and there is no
    // early exit. If elements 3 and 5 both contain the point, 5 is returned.
    walk([&](Canvas&, const Element& e, const UiPlacement& placement) {
        bool takesPresses = (e.image && e.image->raycastTarget) || (e.text && e.text->raycastTarget) || e.handlesEvents;
        if (takesPresses && placement.screenRect().contains(screenPoint)) top = e.object;
    });
    return top;
}

void UiSystem::collectDrawItems(std::vector<UiDrawItem>& out) {
    out.clear();
    walk([&](Canvas& canvas, const Element& e, const UiPlacement& placement) {
        // One item serves both pushes. The image goes first so that the text of the same element
        // lies over it, and is cleared again so that no item carries both.
        UiDrawItem item{&canvas, e.object, nullptr, nullptr, placement.screenRect(), placement.scale};
        if (e.image) {
            item.image = e.image;
            out.push_back(item);
            item.image = nullptr;
        }
        if (e.text) {
            item.text = e.text;
            out.push_back(item);
        }
    });
}

void UiSystem::step(float) { router_.step(*this, World::current().pointer()); }

}  // namespace engine
