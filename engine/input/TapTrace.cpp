// What a press hit, for the trace.
#include "engine/input/TapTrace.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiSystem.h"
#include "engine/view/Camera.h"

namespace engine {

void TapTrace::enable() { World::current().ensureSystem<TapTrace>(Phase::Touch); }

void TapTrace::step(float) {
    World& world = World::current();
    const PointerState& pointer = world.pointer();
    if (!Trace::active() || !pointer.pressBegan()) return;
    Vec2 at = pointer.position;
    Object* hit = UiSystem::of(world).hitTest(at);
    if (!hit)
        if (Camera* camera = Camera::main())
            if (auto ray = Physics::raycast(camera->screenPointToRay(at))) hit = ray->object;
    float fromTop = static_cast<float>(world.screen().height) - at.y;
    if (hit) Trace::emit("tap", {{"x", at.x}, {"y", fromTop}, {"path", hit->path()}});
    else Trace::emit("tap", {{"x", at.x}, {"y", fromTop}, {"path", nullptr}});
}

}  // namespace engine
