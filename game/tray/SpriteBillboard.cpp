// Facing the camera without rolling.
#include "game/tray/SpriteBillboard.h"

#include "engine/core/Log.h"

// Looks up the main camera once at init; without one it logs an error and leaves the sprite as
// placed.
void SpriteBillboard::onInit() {
    _mainCamera = engine::Camera::main();
    if (!_mainCamera) engine::Log::error("SpriteBillboard: \"" + object().path() + "\" finds no main camera to face");
}

void SpriteBillboard::onUpdate() {
    if (!_mainCamera) return;
    engine::Transform& t = transform();
    engine::Quat camera = _mainCamera->transform().rotation();
    // The point looked at lies ahead along the camera's view, so the sprite's own place does not
    // change its angle.
    t.lookAt(t.position() + camera * engine::Vec3::forward(), camera * engine::Vec3::up());
    engine::Vec3 angles = t.eulerAngles();
    t.setEulerAngles({angles.x, angles.y, 0});
}
