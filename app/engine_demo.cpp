// A headless run of the engine on its own: a small scene of moving objects, one second of
// frames, and a line per object at the end. Shows the loop working without the game.
#include <cstdio>

#include "engine/core/World.h"

namespace {

class Drift : public engine::Component {
    ENGINE_COMPONENT(Drift)
public:
    engine::Vec3 velocity{1, 0, 0};

protected:
    void onUpdate() override {
        transform().setPosition(transform().position() + velocity * engine::world().time().deltaTime);
    }
};

}  // namespace

int main() {
    engine::World world;
    engine::Scene& scene = world.createScene("demo", 0);
    for (int i = 0; i < 3; ++i) {
        auto& drift = scene.createObject("box" + std::to_string(i)).addComponent<Drift>();
        drift.velocity = {static_cast<float>(i + 1), 0, 0};
    }
    for (int f = 0; f < 60; ++f) world.frame(1.0f / 60);
    for (auto& root : scene.roots()) {
        engine::Vec3 p = root->transform().position();
        std::printf("%s at (%.2f, %.2f, %.2f) after %.2f s\n", root->name().c_str(), p.x, p.y, p.z, world.time().time);
    }
    return 0;
}
