// A UI element that runs listeners on pointer events: a list of entries, each an event type
// with its listeners. Every entry of the delivered type runs, in list order. The listener
// helpers work on the first entry of a type, and adding to a type without one appends one.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/UiPointerEvent.h"

namespace engine {

struct EventTriggerEntry {
    UiEventType eventType = UiEventType::PointerClick;
    ListenerList<const UiPointerEvent&> listeners;

    void describe(FieldVisitor& f) {
        f("eventType", eventType, "the pointer event that calls the actions");
        f("actions", listeners.sceneActions(), "the operations the event calls, in order");
    }
};

class EventTrigger : public Component {
    ENGINE_COMPONENT(EventTrigger)
public:
    using Callback = ListenerList<const UiPointerEvent&>::Callback;

    std::vector<EventTriggerEntry> entries;

    void describe(FieldVisitor& f) override;

    // The first entry of this type, or nullptr.
    EventTriggerEntry* firstEntry(UiEventType type);
    // Adds to the first entry of the type; without one, appends a new entry holding `callback`.
    ListenerKey addListener(UiEventType type, Callback callback);
    // From the first entry of the type; nothing happens when there is none.
    bool removeListener(UiEventType type, ListenerKey key);
    // Every code callback of the first entry of the type (its scene operations stay); nothing
    // happens when there is none.
    void removeAllListeners(UiEventType type);

    // Runs every entry of the event's type, when the trigger is enabled on an active object.
    void deliver(const UiPointerEvent& event);
};

}  // namespace engine
