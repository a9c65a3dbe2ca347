// Writing a session as an input script: the setup lines first, then for each frame the
// commands that bring a replay's pointer to the very state the frame saw.
#include "platform/SessionRecorder.h"

#include <cstdio>

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"

namespace platform {

using engine::PointerState;
using engine::Touch;
using engine::TouchPhase;

namespace {

const Touch* findTouch(const PointerState& pointer, int id) {
    for (std::size_t i = 0; i < pointer.touchCount; ++i)
        if (pointer.touches[i].id == id) return &pointer.touches[i];
    return nullptr;
}

bool ended(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// A key the script's "settings" line can carry: a word with no '=' and no comment mark.
bool writableKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (c == '=' || c == '#' || c <= ' ') return false;
    return true;
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& path, engine::World& world,
                                                       std::uint64_t seed, const engine::Settings& settings,
                                                       std::string& error) {
    File file(std::fopen(path.c_str(), "w"));
    if (!file) {
        error = "cannot write the recording to " + path;
        return nullptr;
    }
    const engine::Screen& screen = world.screen();
    std::string setup = "# skyhost session recording: replay it with  skyhost --headless --script FILE\n";
    setup += "seed " + std::to_string(seed) + "\n";
    setup += "size " + std::to_string(screen.width) + " " + std::to_string(screen.height) + "\n";
    setup += "settings";
    for (const auto& [key, value] : settings.values()) {
        if (writableKey(key)) setup += " " + key + "=" + std::to_string(value);
        else engine::Log::warning("recording: the stored setting \"" + key + "\" cannot be written and is left out");
    }
    setup += "\n";
    std::fwrite(setup.data(), 1, setup.size(), file.get());
    std::fflush(file.get());
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(file), world));
}

SessionRecorder::SessionRecorder(File file, engine::World& world)
    : file_(std::move(file)), screen_(world.screen()), replayed_(world.pointer()) {
    steps_.reserve(kStepsPerLine);
}

SessionRecorder::~SessionRecorder() { flush(); }

void SessionRecorder::beforeFrame(engine::World& world, float deltaTime) {
    double at = world.time().time + deltaTime;
    const engine::Screen& screen = world.screen();
    if (screen.width != screen_.width || screen.height != screen_.height) {
        char text[48];
        std::snprintf(text, sizeof text, "resize %d %d", screen.width, screen.height);
        command(at, text);
        screen_ = screen;
    }
    const PointerState& now = world.pointer();
    recordTouches(now, at);
    recordButton(now, at);
    if (!(replayed_.position == now.position)) {
        command(at, "move", now.position);
        replayed_.mouseMove(now.position);
    }
    replayed_.endFrame();
    steps_.push_back(deltaTime);
    if (steps_.size() >= kStepsPerLine) flush();
}

void SessionRecorder::recordTouches(const PointerState& now, double at) {
    for (std::size_t i = 0; i < now.touchCount; ++i) {
        const Touch& t = now.touches[i];
        const Touch* was = findTouch(replayed_, t.id);
        char verb[48];
        if (!was) {
            std::snprintf(verb, sizeof verb, "touch-down %d", t.id);
            command(at, verb, t.position);
            replayed_.touchBegin(t.id, t.position);
            was = findTouch(replayed_, t.id);
        }
        bool moved = !(was->position == t.position) ||
                     (t.phase == TouchPhase::Moved && was->phase == TouchPhase::Stationary);
        if (moved && !ended(was->phase)) {
            std::snprintf(verb, sizeof verb, "touch-move %d", t.id);
            command(at, verb, t.position);
            replayed_.touchMove(t.id, t.position);
        }
        if (ended(t.phase) && !ended(was->phase)) {
            std::snprintf(verb, sizeof verb, "%s %d", t.phase == TouchPhase::Canceled ? "touch-cancel" : "touch-up", t.id);
            command(at, verb);
            replayed_.touchEnd(t.id, t.phase == TouchPhase::Canceled);
        }
    }
}

// A press and a release in one frame come in the order that leaves the button as it is.
void SessionRecorder::recordButton(const PointerState& now, double at) {
    auto press = [&] {
        command(at, "press", now.position);
        replayed_.mousePress(now.position);
    };
    auto release = [&] {
        command(at, "release");
        replayed_.mouseRelease();
    };
    if (now.buttonDown && now.buttonUp) {
        if (now.buttonHeld) release(), press();
        else press(), release();
    } else if (now.buttonDown) {
        press();
    } else if (now.buttonUp) {
        release();
    }
}

void SessionRecorder::command(double at, const char* text) {
    char line[160];
    int n = std::snprintf(line, sizeof line, "at %.17g %s\n", at, text);
    write(line, static_cast<std::size_t>(n));
}

// Points go out from the top-left, in the fewest digits that bring the replay back to the very
// same pixel (the replay works out the pointer's point in double, as here).
void SessionRecorder::command(double at, const char* verb, engine::Vec2 point) {
    auto shortest = [](char* out, std::size_t size, double value, auto backAgain) {
        for (int digits = 6; digits < 17; ++digits) {
            std::snprintf(out, size, "%.*g", digits, value);
            double back = 0;
            if (engine::DecimalText::read(out, back) && backAgain(back)) return;
        }
        std::snprintf(out, size, "%.17g", value);
    };
    double height = static_cast<double>(screen_.height);
    char x[32], y[32], text[128];
    shortest(x, sizeof x, point.x, [&](double v) { return static_cast<float>(v) == point.x; });
    shortest(y, sizeof y, height - point.y, [&](double v) { return static_cast<float>(height - v) == point.y; });
    std::snprintf(text, sizeof text, "%s %s %s", verb, x, y);
    command(at, text);
}

// Runs of equal frame times are written as COUNT*SECONDS.
void SessionRecorder::writeSteps() {
    if (steps_.empty()) return;
    write("steps", 5);
    char word[48];
    for (std::size_t i = 0; i < steps_.size();) {
        std::size_t same = i + 1;
        while (same < steps_.size() && steps_[same] == steps_[i]) ++same;
        std::size_t count = same - i;
        int n = count > 1 ? std::snprintf(word, sizeof word, " %zu*%.9g", count, steps_[i])
                          : std::snprintf(word, sizeof word, " %.9g", steps_[i]);
        write(word, static_cast<std::size_t>(n));
        i = same;
    }
    write("\n", 1);
    steps_.clear();
}

void SessionRecorder::write(const char* text, std::size_t size) { std::fwrite(text, 1, size, file_.get()); }

void SessionRecorder::flush() {
    writeSteps();
    std::fflush(file_.get());
}

}  // namespace platform
