// Plays an input script into the world's pointer, frame by frame, the way a finger would: a
// command at time T acts in the first frame that reaches T. Taps release one frame later;
// drags press on one object, slide straight to another over their duration and let go there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/input/FingerPath.h"
#include "platform/headless/InputScript.h"

namespace platform {

class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Feeds the pointer for the frame about to run (of `step` seconds). False with `error` set
    // when a command names an object that is not there or not on screen.
    bool beforeFrame(engine::World& world, float step, std::string& error);
    bool finished() const;

    // Script points are measured from the top-left; the pointer's from the bottom-left. Worked
    // out in double, so that a recorded point comes back to the very same pixel.
    static engine::Vec2 toPointer(engine::World& world, double x, double y);
    static engine::Vec2 toPointer(engine::World& world, const ScriptCommand& c) { return toPointer(world, c.x, c.y); }

private:
    struct Drag {
        engine::FingerPath path;
        std::string toPath;
        int line = 0;  // of the script, for messages
    };

    std::optional<engine::Vec2> pointOf(engine::World& world, const std::string& path, int line, std::string& error);
    bool run(const ScriptCommand& c, engine::World& world, double now, std::string& error);

    InputScript script_;
    std::size_t next_ = 0;
    bool releaseNextFrame_ = false;
    std::optional<Drag> drag_;
};

// The object with this path ("/HUD/StartButtonGreen") among the loaded scenes, in find order.
engine::Object* findByPath(engine::World& world, const std::string& path);

}  // namespace platform
