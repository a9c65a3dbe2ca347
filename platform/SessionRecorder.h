// Records a session as it is played — the seed, the screen, the stored settings it started
// from, each frame's time and every change of the pointer — as an input script that
// `skyhost --headless --script FILE` replays to the same trace. Used by the window, the browser
// and headless runs alike; what it writes is described with InputScript and SessionSetup.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/settings/Settings.h"

namespace platform {

class SessionRecorder {
public:
    // Starts a recording in `path` of the session just opened in `world`, whose random source
    // was seeded with `seed`. Nothing, with `error` set, when the file cannot be made; a file
    // made that refuses what is written to it shows in writeError().
    static std::unique_ptr<SessionRecorder> open(const std::string& path, engine::World& world, std::uint64_t seed,
                                                 const engine::Settings& settings, std::string& error);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Call just before each frame runs, once the frame's input is in the pointer: writes the
    // frame's time and whatever changed in the pointer and the screen since the last frame.
    void beforeFrame(engine::World& world, float deltaTime);
    // Writes out everything recorded so far, so the file replays up to this frame.
    void flush();
    // Why the recording is cut short (a full disk...), from the first write that failed; empty
    // while every line has reached the file.
    const std::string& writeError() const { return writeError_; }

    // Frames whose times are gathered before they are written out as one line.
    static constexpr std::size_t kStepsPerLine = 60;

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, CloseFile>;

    SessionRecorder(File file, const std::string& path, engine::World& world);

    void recordTouches(const engine::PointerState& now, double at);
    void recordButton(const engine::PointerState& now, double at);
    void command(double at, std::string_view text);
    void command(double at, std::string_view verb, engine::Vec2 point);
    void writeSteps();
    void write(std::string_view text);
    void noteWriteError();

    File file_;
    std::string path_;
    std::string writeError_;
    engine::Screen screen_;
    // The pointer as the replay will have it before the frame: what was written so far, aged
    // by the frame's end as the world ages its own.
    engine::PointerState replayed_;
    std::vector<float> steps_;
    // The line being written and a command's words, kept so a frame's lines need no new memory.
    std::string line_, words_;
};

}  // namespace platform
