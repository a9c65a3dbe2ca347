// Event-trigger entries, the listener helpers on the first entry of a type, and delivery.
// Which element an event goes to is decided by the pointer router.
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::describe(FieldVisitor& f) { f("entries", entries, "what each kind of pointer event calls"); }

EventTriggerEntry* EventTrigger::firstEntry(UiEventType type) {
    for (EventTriggerEntry& entry : entries)
        if (entry.eventType == type) return &entry;
    return nullptr;
}

ListenerKey EventTrigger::addListener(UiEventType type, Callback callback) {
    EventTriggerEntry* entry = firstEntry(type);
    if (!entry) {
        entry = &entries.emplace_back();
        entry->eventType = type;
    }
    return entry->listeners.add(std::move(callback));
}

bool EventTrigger::removeListener(UiEventType type, ListenerKey key) {
    EventTriggerEntry* entry = firstEntry(type);
    return entry && entry->listeners.remove(key);
}

void EventTrigger::removeAllListeners(UiEventType type) {
    if (EventTriggerEntry* entry = firstEntry(type)) entry->listeners.removeAll();
}

void EventTrigger::deliver(const UiPointerEvent& event) {
    if (!isActiveAndEnabled()) return;
    // Entries appended by a listener wait for the next event; indexing survives the list growing.
    for (std::size_t i = 0, n = entries.size(); i < n; ++i)
        if (entries[i].eventType == event.type) entries[i].listeners.invoke(event);
}

}  // namespace engine
