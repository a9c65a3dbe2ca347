// Overlap tests for trigger pairs, the comparison with last frame's contacts, and delivery
// through the components' trigger hook.
#include "engine/physics/TriggerContacts.h"

#include <algorithm>

#include "engine/core/HeapSort.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

// Room for the trigger contacts of a busy scene, so that contacts beginning in play allocate nothing.
constexpr std::size_t kRoomForContacts = 256;

TriggerContacts::TriggerContacts() {
    current_.reserve(kRoomForContacts);
    found_.reserve(kRoomForContacts);
    begun_.reserve(kRoomForContacts);
}

namespace {

bool handleBefore(Handle x, Handle y) { return x.index != y.index ? x.index < y.index : x.generation < y.generation; }

}  // namespace

bool TriggerContacts::before(const Contact& x, const Contact& y) {
    // Pairs compare by their colliders' handles in a fixed order, whichever collider is first.
    Handle x1 = x.a.handle(), x2 = x.b.handle(), y1 = y.a.handle(), y2 = y.b.handle();
    if (handleBefore(x2, x1)) std::swap(x1, x2);
    if (handleBefore(y2, y1)) std::swap(y1, y2);
    if (x1 != y1) return handleBefore(x1, y1);
    return handleBefore(x2, y2);
}

void TriggerContacts::update(const std::vector<ShapeProxy>& proxies, const std::vector<ProxyPair>& pairs) {
    found_.clear();
    for (const ProxyPair& pair : pairs) {
        const ShapeProxy& a = proxies[pair.first];
        const ShapeProxy& b = proxies[pair.second];
        if (!a.isTrigger && !b.isTrigger) continue;
        if (a.body == b.body) continue;  // parts of one body, or two static colliders
        if (!penetration(a.shape, b.shape)) continue;
        found_.push_back({a.collider, b.collider});
    }
    begun_.clear();
    for (const Contact& c : found_)
        if (!std::binary_search(current_.begin(), current_.end(), c, before)) begun_.push_back(c);
    current_.swap(found_);
    heapSort(current_.data(), current_.data() + current_.size(), before);

    // An earlier report may have switched a collider off; a begun contact is then not reported.
    // Once its first side has heard of it, the second side hears of it too.
    for (const Contact& c : begun_) {
        Collider* a = c.a.get();
        Collider* b = c.b.get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        report(*a, *b);
        report(*b, *a);
    }
}

void TriggerContacts::report(Collider& self, Collider& other) {
    Object& own = self.object();
    tell(own, other);
    Rigidbody* body = self.attachedRigidbody();
    if (body && &body->object() != &own) tell(body->object(), other);
}

void TriggerContacts::tell(Object& object, Collider& other) {
    // By index: a report may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.enabledNow()) ComponentHooks::triggerEnter(c, other);
    }
}

void TriggerContacts::forget(const Collider& collider) {
    Handle h = collider.handle();
    auto involves = [&](const Contact& c) { return c.a.handle() == h || c.b.handle() == h; };
    current_.erase(std::remove_if(current_.begin(), current_.end(), involves), current_.end());
}

}  // namespace engine
