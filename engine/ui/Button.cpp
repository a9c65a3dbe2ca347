// Button fields and the click: the checks that decide whether a tap may run the listeners.
// Which press counts as a tap is the pointer router's business.
#include "engine/ui/Button.h"

#include "engine/sound/Sound.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Button::describe(FieldVisitor& f) {
    f("interactable", interactable, "off: a click on the button does nothing");
    f("onClick", onClick.sceneActions(), "the operations a click calls, in order");
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (const Canvas* canvas = object().findInAncestors<Canvas>()) Sound::current().play(canvas->clickSound);
    onClick.invoke();
    return true;
}

}  // namespace engine
