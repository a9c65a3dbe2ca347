// Facing the camera without rolling.
#include "game/tray/SpriteBillboard.h"

void SpriteBillboard::onUpdate() {
    engine::Transform& t = transform();
    engine::Quat camera = _mainCamera->transform().rotation();
    // Aims at a point ahead along the camera's own direction, not at the camera, so sprites across
    // the screen stay parallel.
    t.lookAt(t.position() + camera * engine::Vec3::forward(), camera * engine::Vec3::up());
    engine::Vec3 angles = t.eulerAngles();
    t.setEulerAngles({angles.x, angles.y, 0});
}
