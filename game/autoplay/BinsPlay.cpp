// Spotting open bins, timing the reach and finding a spot on screen that hits the door.
#include "game/autoplay/BinsPlay.h"

#include <algorithm>
#include <limits>

#include "engine/input/TouchInputRoot.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/view/Camera.h"
#include "game/cabin/LuggageDoor.h"

namespace {

// A point on the screen where a tap selects `door`: the middle of its tap box first, then
// spots around it, for when part of the box is out of view or behind something.
std::optional<engine::Vec2> pointHitting(engine::World& world, LuggageDoor& door) {
    engine::Camera* camera = engine::Camera::main();
    auto* box = door.object().getComponent<engine::Collider>();
    if (!camera || !box) return std::nullopt;
    auto* root = world.findFirst<engine::TouchInputRoot>();
    std::uint32_t mask = root ? root->layerMask() : engine::Physics::kAllLayers;
    engine::Bounds bounds = box->bounds();
    const engine::Screen& screen = world.screen();
    for (float along : {0.0f, 0.5f, -0.5f, 0.8f, -0.8f}) {
        engine::Vec3 spot = bounds.center + engine::Vec3{0, 0, bounds.extents.z * along};
        engine::Vec3 p = camera->worldToScreenPoint(spot);
        if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= screen.width || p.y >= screen.height) continue;
        engine::Vec2 at{p.x, p.y};
        auto hit = engine::Physics::raycast(camera->screenPointToRay(at), std::numeric_limits<float>::infinity(), mask);
        if (hit && hit->object->findInAncestors<LuggageDoor>() == &door) return at;
    }
    return std::nullopt;
}

}  // namespace

void BinsPlay::watch(engine::World& world) {
    double now = world.time().time;
    std::erase_if(open_, [](const OpenBin& bin) { return !bin.door || !bin.door->isDoorState; });
    // Remembered by the world until the objects change, so a look every frame walks no scene.
    for (LuggageDoor* door : world.findAllRemembered<LuggageDoor>()) {
        if (!door->isDoorState) continue;
        bool known = std::any_of(open_.begin(), open_.end(),
                                 [door](const OpenBin& bin) { return bin.door.get() == door; });
        if (known) continue;
        open_.push_back({door, now});
        if (!win_ && !spared_) spared_ = door;
    }
}

std::optional<engine::Vec2> BinsPlay::nextTap(engine::World& world) {
    watch(world);
    double now = world.time().time;
    for (const OpenBin& bin : open_) {
        if (bin.door == spared_ || now - bin.openedAt < kReactionSeconds) continue;
        if (auto at = pointHitting(world, *bin.door)) {
            note_.clear();
            return at;
        }
        note_.note("shut", &bin.door->object(), nullptr, "no tap on the screen meets its door");
    }
    return std::nullopt;
}
