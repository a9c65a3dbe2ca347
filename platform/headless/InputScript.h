// Timed input for headless runs, one command a line ('#' starts a comment):
//
//     at 2.5 tap 270 480                       a press and, a frame later, its release
//     at 3 tap-object /HUD/StartButtonGreen    the same at the object's screen point
//     at 4 drag-object /Tray/Apple to-object /Trolley/Target over 0.5
//     at 5 press 100 200                       hold the pointer down here...
//     at 5.4 move 150 260                      ...move it...
//     at 6 release                             ...and let go
//     at 7 touch-down 3 100 200                finger 3 lands (touch-move 3 X Y, touch-up 3,
//                                              touch-cancel 3 follow it)
//     at 8 resize 390 844                      the screen changes size
//
// Times are seconds of game time; points are screen pixels from the top-left corner (as in a
// screenshot). Commands run in time order; the script only ever feeds the pointer and the screen.
// A recorded session adds the lines that set up its start (see SessionSetup).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ScriptCommand {
    enum class Kind {
        Tap,
        TapObject,
        DragObject,
        Press,
        Move,
        Release,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Resize
    };
    Kind kind = Kind::Tap;
    double at = 0;
    double x = 0, y = 0;  // Tap, Press, Move, TouchDown, TouchMove; Resize: width, height
    std::string path;     // TapObject, DragObject
    std::string toPath;   // DragObject
    double over = 0;      // DragObject
    int finger = 0;       // the Touch commands
    int line = 0;
};

// What a recorded session started from, so that its replay starts the same way:
//
//     seed 1234                        the random seed
//     size 540 960                     the screen, in pixels
//     settings Level=3 FTUE1=1         every stored setting (a bare "settings": none at all)
//     steps 0.0166 0.0171 120*0.0166   the frames' times in order (N*S: N frames of S seconds);
//                                      the lines add up, and the run ends with the last frame
struct SessionSetup {
    std::optional<std::uint64_t> seed;
    std::optional<std::pair<int, int>> size;
    std::optional<std::vector<std::pair<std::string, int>>> settings;
    std::vector<float> steps;

    bool empty() const { return !seed && !size && !settings && steps.empty(); }
};

class InputScript {
public:
    // The commands of `text`, sorted by time, or nothing with `error` naming the bad line.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    // The script in the regular file at `path`. What is not one (a folder, a FIFO, a device)
    // is refused without waiting on it, and so is a file over kMaxBytes or one that cannot be read.
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    // Far more than hours of recorded play.
    static constexpr std::size_t kMaxBytes = std::size_t{64} * 1024 * 1024;
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const SessionSetup& setup() const { return setup_; }

private:
    std::vector<ScriptCommand> commands_;
    SessionSetup setup_;
};

}  // namespace platform
