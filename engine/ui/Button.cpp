// Button fields and the click: the checks that decide whether a tap may run the listeners.
// Which press counts as a tap is the pointer router's business.
#include "engine/ui/Button.h"

namespace engine {

void Button::describe(FieldVisitor& f) {
    f("interactable", interactable);
    f("onClick", onClick.sceneActions());
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.invoke();
    return true;
}

}  // namespace engine
