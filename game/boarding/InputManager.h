// The boarding level's tap reader: while its gate is open, a press casts a ray from the main
// camera and the tapped object's IInterectable reacts. One seat choice per open gate: taps after
// a choice wait until the attendant opens the gate again.
#pragma once

#include "engine/view/Camera.h"
#include "game/shell/Singleton.h"

class InputManager : public Singleton<InputManager> {
    ENGINE_COMPONENT(InputManager)
public:
    bool isActive = false;

    void describe(engine::FieldVisitor& f) override;

protected:
    void onInit() override;
    void onUpdate() override;

private:
    engine::Ref<engine::Camera> _mainCam;
    bool _isPress = false;
    engine::LayerMask _layerMask;  // the layers a tap may hit
    bool _wasActive = false;
    bool _choiceMade = false;  // a seat was chosen since the gate last opened
};
