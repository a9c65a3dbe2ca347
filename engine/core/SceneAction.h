// An operation that scene data asks for: "on this object, call this operation". Buttons, event
// triggers, selection events and animation clip events use it to reach code nobody calls.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

struct SceneAction {
    Ref<Object> target;
    std::string component;  // a type name; empty: every component of the target, in order
    std::string operation;

    void describe(FieldVisitor& f) {
        f("target", target, "the object whose component is called");
        f("component", component, "the component type to call; empty: every component of the target, in order");
        f("operation", operation, "the operation's name, as the component offers it");
    }
    // Calls the operation on the first matching component that has it; false (and a warning in
    // the log) when none does or the target is gone.
    bool invoke() const;
};

}  // namespace engine
