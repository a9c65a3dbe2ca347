// Plays an input script into the world's pointer, frame by frame, the way a finger would: a
// command at time T acts in the first frame that reaches T. Taps release one frame later;
// drags glide from object to object over their duration.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "platform/headless/InputScript.h"

namespace platform {

class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Feeds the pointer for the frame about to run (of `step` seconds). False with `error` set
    // when a command names an object that is not there or not on screen.
    bool beforeFrame(engine::World& world, float step, std::string& error);
    bool finished() const;

    // Script points are measured from the top-left; the pointer's from the bottom-left.
    static engine::Vec2 toPointer(engine::World& world, engine::Vec2 scriptPoint);

private:
    struct Drag {
        engine::Vec2 from;
        std::string toPath;
        double start = 0;
        double over = 0;
        int line = 0;  // of the script, for messages
    };

    std::optional<engine::Vec2> pointOf(engine::World& world, const std::string& path, int line, std::string& error);

    InputScript script_;
    std::size_t next_ = 0;
    bool releaseNextFrame_ = false;
    std::optional<Drag> drag_;
};

// The object with this path ("/HUD/StartButtonGreen") among the loaded scenes, in find order.
engine::Object* findByPath(engine::World& world, const std::string& path);

}  // namespace platform
