// Timed input for headless runs, one command a line ('#' starts a comment):
//
//     at 2.5 tap 270 480                       a press and, a frame later, its release
//     at 3 tap-object /HUD/StartButtonGreen    the same at the object's screen point
//     at 4 drag-object /Tray/Apple to-object /Trolley/Target over 0.5
//     at 5 press 100 200                       hold the pointer down here...
//     at 5.4 move 150 260                      ...move it...
//     at 6 release                             ...and let go
//
// Times are seconds of game time; points are screen pixels from the top-left corner (as in a
// screenshot). Commands run in time order; the script only ever feeds the pointer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace platform {

struct ScriptCommand {
    enum class Kind { Tap, TapObject, DragObject, Press, Move, Release };
    Kind kind = Kind::Tap;
    double at = 0;
    engine::Vec2 point;    // Tap, Press, Move
    std::string path;      // TapObject, DragObject
    std::string toPath;    // DragObject
    double over = 0;       // DragObject
    int line = 0;
};

class InputScript {
public:
    // The commands of `text`, sorted by time, or nothing with `error` naming the bad line.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace platform
