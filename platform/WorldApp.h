// A world run as it is, frame after frame, until the platform ends the run (the window closed):
// for demos and for tests of a run loop, which override what they need to look at.
#pragma once

#include "platform/App.h"

namespace platform {

class WorldApp : public App {
public:
    explicit WorldApp(engine::World& world) : world_(world) {}

    engine::World& world() override { return world_; }
    std::optional<RunEnd> end(float) override { return std::nullopt; }
    RunEnd platformEnded() override { return {}; }
    void frame(float deltaTime) override { world_.frame(deltaTime); }

private:
    engine::World& world_;
};

}  // namespace platform
