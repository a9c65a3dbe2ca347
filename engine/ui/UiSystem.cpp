// Canvas order, the draw-order walk shared by hit tests and the draw list, and the frame step.
// Pointer gestures are the router's; drawing is the renderer's.
#include "engine/ui/UiSystem.h"

#include <algorithm>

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

template <class T>
bool isRaycastTarget(const Object& o) {
    const T* c = enabledComponent<T>(o);
    return c && c->raycastTarget;
}

bool takesPresses(const Object& o) {
    return isRaycastTarget<Image>(o) || isRaycastTarget<Text>(o) || enabledComponent<Button>(o) ||
           enabledComponent<EventTrigger>(o);
}

}  // namespace

UiSystem& UiSystem::of(World& world) { return world.ensureSystem<UiSystem>(Phase::Ui); }

void UiSystem::addCanvas(Canvas& canvas) { canvases_.push_back({Ref<Canvas>(&canvas), nextEnabledOrder_++}); }

void UiSystem::removeCanvas(Canvas& canvas) {
    auto it = std::find_if(canvases_.begin(), canvases_.end(),
                           [&](const CanvasEntry& e) { return e.canvas == &canvas; });
    if (it != canvases_.end()) canvases_.erase(it);
}

template <class Visit>
void UiSystem::walk(Visit&& visit) {
    // Sort orders may change at any time; a handful of canvases sort in no time and in place.
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        int sa = a.canvas ? a.canvas->sortOrder : 0, sb = b.canvas ? b.canvas->sortOrder : 0;
        return sa != sb ? sa < sb : a.enabledOrder < b.enabledOrder;
    });
    UiPlacement screen = UiPlacement::forCanvas(World::current().screen());
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        if (Canvas* canvas = canvases_[i].canvas.get()) walkElement(*canvas, canvas->object(), screen, true, visit);
}

template <class Visit>
void UiSystem::walkElement(Canvas& canvas, Object& object, const UiPlacement& parent, bool isRoot, Visit& visit) {
    if (!object.activeSelf() || object.destroying()) return;
    if (!isRoot && enabledComponent<Canvas>(object)) return;  // drawn in its own turn
    UiPlacement placement = isRoot ? parent : parent.child(object.getComponent<RectTransform>());
    visit(canvas, object, placement);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        walkElement(canvas, *object.child(i), placement, false, visit);
}

Object* UiSystem::hitTest(Vec2 screenPoint) {
    Object* top = nullptr;
    walk([&](Canvas&, Object& object, const UiPlacement& placement) {
        if (takesPresses(object) && placement.screenRect().contains(screenPoint)) top = &object;
    });
    return top;
}

void UiSystem::collectDrawItems(std::vector<UiDrawItem>& out) {
    out.clear();
    walk([&](Canvas& canvas, Object& object, const UiPlacement& placement) {
        UiDrawItem item{&canvas, &object, nullptr, nullptr, placement.screenRect(), placement.scale};
        if (const Image* image = enabledComponent<Image>(object)) {
            item.image = image;
            out.push_back(item);
            item.image = nullptr;
        }
        if (const Text* text = enabledComponent<Text>(object)) {
            item.text = text;
            out.push_back(item);
        }
    });
}

void UiSystem::step(float) { router_.step(*this, World::current().pointer()); }

}  // namespace engine
