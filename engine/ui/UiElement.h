// The one question the UI asks of an object's components: the enabled one of a type, if any.
// Layout, hit tests, drawing and event routing all count disabled components as absent.
#pragma once

#include "engine/core/Object.h"

namespace engine {

template <class T>
T* enabledComponent(const Object& object) {
    T* c = object.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

}  // namespace engine
