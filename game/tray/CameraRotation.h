// The camera rig of the tray-service level: turns the view sideways about the vertical axis
// while a held piece of food is near a screen edge, within set limits, and eases it back to
// where it started otherwise.
#pragma once

#include "engine/core/World.h"

class CameraRotation : public engine::Component {
    ENGINE_COMPONENT(CameraRotation)
public:
    float minRotation = 0;
    float maxRotation = 0;

    void describe(engine::FieldVisitor& f) override;

    void ChangeValue(float rotation, bool inputState);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    float _rotationSpeed = 0;
    bool _isInput = false;
    engine::Vec3 firstRotation;
};
