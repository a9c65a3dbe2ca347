// What a press acted on, for the trace: the UI's pick at the touch phase, the world's picks as
// they happen, and at the frame's end a null for a press that nothing took.
#include "engine/input/TapTrace.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The end of the frame: a press that nothing acted on, and the next frame's fresh start.
class TapTrace::Unclaimed : public System {
public:
    explicit Unclaimed(TapTrace& taps) : taps_(taps) {}
    void step(float) override {
        if (World::current().pointer().pressBegan() && !taps_.written_) taps_.write(nullptr);
        taps_.written_ = false;
    }

private:
    TapTrace& taps_;
};

void TapTrace::enable() {
    World& world = World::current();
    TapTrace& taps = world.ensureSystem<TapTrace>(Phase::Touch);
    if (!world.system<Unclaimed>()) world.addSystem<Unclaimed>(Phase::Render, taps);
}

void TapTrace::step(float) {
    World& world = World::current();
    const PointerState& pointer = world.pointer();
    if (!pointer.pressBegan() || !pointer.pressTakenByUi) return;
    if (Object* element = UiSystem::of(world).hitTest(pointer.position)) write(element);
}

void TapTrace::pressActedOn(const Object& object) {
    World& world = World::current();
    TapTrace* taps = world.system<TapTrace>();
    if (taps && world.pointer().pressBegan()) taps->write(&object);
}

void TapTrace::write(const Object* actedOn) {
    if (written_) return;
    written_ = true;
    if (!Trace::active()) return;
    World& world = World::current();
    Vec2 at = world.pointer().position;
    float fromTop = static_cast<float>(world.screen().height) - at.y;
    if (actedOn) Trace::emit("tap", {{"x", at.x}, {"y", fromTop}, {"path", actedOn->path()}});
    else
        Trace::emit("tap", {{"x", at.x}, {"y", fromTop}, {"path", nullptr}});
}

}  // namespace engine
