// UI rectangles first, then the camera.
#include "engine/view/ScreenPoint.h"

#include "engine/ui/RectTransform.h"
#include "engine/view/Camera.h"

namespace engine {

std::optional<Vec2> screenPointOf(Object& object) {
    // A RectTransform decides alone: without a screen rectangle the answer is nothing, never the
    // object's world position.
    if (auto* rect = object.getComponent<RectTransform>()) {
        if (auto r = rect->screenRect()) return Vec2{r->x + r->width * 0.5f, r->y + r->height * 0.5f};
        return std::nullopt;
    }
    return screenPointOf(object.transform().position());
}

std::optional<Vec2> screenPointOf(Vec3 world) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    Vec3 p = camera->worldToScreenPoint(world);
    // Must come before x and y are used, since at or behind the camera they are placeholders or
    // mirrored.
    if (p.z <= 0) return std::nullopt;
    return Vec2{p.x, p.y};
}

}  // namespace engine
