// A UI element that runs its click listeners when tapped: a press and a release on it. A button
// that is not interactable still takes the press (nothing behind it reacts) but does not click.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/ListenerList.h"

namespace engine {

class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    ListenerList<> onClick;

    void describe(FieldVisitor& f) override;

    // Runs the click listeners when the button can be clicked now (interactable, enabled, on an
    // active object); false when it cannot. The UI calls it for a tap; automation may too.
    bool click();
};

}  // namespace engine
