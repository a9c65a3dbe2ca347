// Keeps a flat sprite (an order picture) turned the way the main camera looks, upright: it
// follows the camera's pitch and yaw but never its roll.
#pragma once

#include "engine/view/Camera.h"

class SpriteBillboard : public engine::Component {
    ENGINE_COMPONENT(SpriteBillboard)

protected:
    void onInit() override;
    void onUpdate() override;

private:
    engine::Ref<engine::Camera> _mainCamera;
};
