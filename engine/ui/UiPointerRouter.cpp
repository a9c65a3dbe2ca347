// Press, drag, release and hover handling of the UI, and the search up the parents for the
// element that handles an event. Hit tests themselves are the UI system's.
#include "engine/ui/UiPointerRouter.h"

#include "engine/core/World.h"
#include "engine/look/SceneFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool pointerHeld(const PointerState& pointer) {
    if (pointer.buttonHeld) return true;
    for (std::size_t i = 0; i < pointer.touchCount; ++i)
        if (pointer.touches[i].phase != TouchPhase::Ended && pointer.touches[i].phase != TouchPhase::Canceled)
            return true;
    return false;
}

// The system took the touch away (a call, a gesture of the phone): the press ends without a click.
bool pressCanceled(const PointerState& pointer) {
    if (pointer.buttonUp) return false;
    for (std::size_t i = 0; i < pointer.touchCount; ++i)
        if (pointer.touches[i].phase == TouchPhase::Canceled) return true;
    return false;
}

// From the element up to its canvas, the first object that handles the event type.
Object* receiverOf(Object* element, UiEventType type) {
    for (Object* o = element; o; o = o->parent()) {
        if (enabledComponent<EventTrigger>(*o)) return o;
        if (type == UiEventType::PointerClick && enabledComponent<Button>(*o)) return o;
        if (enabledComponent<Canvas>(*o)) break;
    }
    return nullptr;
}

}  // namespace

void UiPointerRouter::step(UiSystem& ui, PointerState& pointer) {
    updateHover(ui, pointer);
    // Only the first press is followed; a second finger landing meanwhile is not a new press.
    if (!pressing_ && pointer.pressBegan()) beginPress(ui, pointer);
    if (!pressing_) return;
    followPress(pointer);
    if (!pointerHeld(pointer)) endPress(ui, pointer);
}

void UiPointerRouter::beginPress(UiSystem& ui, PointerState& pointer) {
    Object* hit = ui.hitTest(pointer.position);
    if (!hit) return;
    pointer.pressTakenByUi = true;
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = pointer.position;
    // While the scene is still coming up out of black its buttons are not yet seen: a press
    // there is the UI's, so nothing behind reacts, but it presses and clicks nothing.
    if (SceneFade::alpha(World::current()) > 0) {
        trigger_.reset();
        clickReceiver_.reset();
        return;
    }
    trigger_ = receiverOf(hit, UiEventType::PointerDown);
    clickReceiver_ = receiverOf(hit, UiEventType::PointerClick);
    send(trigger_, UiEventType::PointerDown, pointer.position);
}

void UiPointerRouter::followPress(const PointerState& pointer) {
    Vec2 delta = pointer.position - lastPosition_;
    if (!dragging_ && trigger_) {
        float threshold = kDragThreshold * Canvas::scaleFor(World::current().screen());
        if ((pointer.position - pressPosition_).length() >= threshold) {
            dragging_ = true;
            send(trigger_, UiEventType::BeginDrag, pointer.position, delta);
            // Dragging something other than what would click (a list under a button) cancels the click.
            if (clickReceiver_ != trigger_) clickReceiver_.reset();
        }
    }
    if (dragging_ && (delta.x != 0 || delta.y != 0)) send(trigger_, UiEventType::Drag, pointer.position, delta);
    lastPosition_ = pointer.position;
}

void UiPointerRouter::endPress(UiSystem& ui, const PointerState& pointer) {
    pressing_ = false;
    send(trigger_, UiEventType::PointerUp, pointer.position);
    if (pressCanceled(pointer)) clickReceiver_.reset();
    if (Object* receiver = clickReceiver_.get(); receiver && receiver->activeInHierarchy()) {
        if (receiverOf(ui.hitTest(pointer.position), UiEventType::PointerClick) == receiver) {
            if (auto* button = receiver->getComponent<Button>()) button->click();
            send(clickReceiver_, UiEventType::PointerClick, pointer.position);
        }
    }
    if (dragging_) send(trigger_, UiEventType::EndDrag, pointer.position);
    dragging_ = false;
    trigger_.reset();
    clickReceiver_.reset();
}

void UiPointerRouter::updateHover(UiSystem& ui, const PointerState& pointer) {
    Object* now = receiverOf(ui.hitTest(pointer.position), UiEventType::PointerEnter);
    if (hovered_ == now) return;
    send(hovered_, UiEventType::PointerExit, pointer.position);
    hovered_ = now;
    send(hovered_, UiEventType::PointerEnter, pointer.position);
}

void UiPointerRouter::send(const Ref<Object>& receiver, UiEventType type, Vec2 position, Vec2 delta) const {
    Object* o = receiver.get();
    if (!o || !o->activeInHierarchy()) return;
    auto* trigger = o->getComponent<EventTrigger>();
    if (!trigger) return;
    bool hover = type == UiEventType::PointerEnter || type == UiEventType::PointerExit;
    trigger->deliver({type, position, hover ? position : pressPosition_, delta});
}

}  // namespace engine
