// Writing a session as an input script: the setup lines first, then for each frame the
// commands that bring a replay's pointer to the very state the frame saw.
#include "platform/SessionRecorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace platform {

using engine::NumberText;
using engine::PointerState;
using engine::Touch;
using engine::TouchPhase;

namespace {

// Records by difference: replayed_ is the pointer as a replay would have it after the commands
// written so far. Before each frame it is compared with the live pointer, the commands that close
// the gap are written, and the same calls are made on the copy. Commands go to the stream straight
// away while frame times queue in steps_ until a flush, so a command's line comes ahead of the
// steps line that covers its time.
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
        else
            engine::Log::warning("recording: the stored setting \"" + key + "\" cannot be written and is left out");
    }
    setup += "\n";
    auto recorder = std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(file), path, world));
    recorder->write(setup);
    // steps_ is still empty, so this pushes out the setup lines alone.
    recorder->flush();
    return recorder;
}

// Screen and pointer are copied as they stand, so only changes from this moment on become
// commands.
SessionRecorder::SessionRecorder(File file, const std::string& path, engine::World& world)
    : file_(std::move(file)), path_(path), screen_(world.screen()), replayed_(world.pointer()) {
    // A flush empties the queue at this length, so adding a frame time need not reallocate.
    steps_.reserve(kStepsPerLine);
}

// Frame times still queued would otherwise be missing from the end of the script.
SessionRecorder::~SessionRecorder() { flush(); }

void SessionRecorder::beforeFrame(engine::World& world, float deltaTime) {
    // Commands carry the time at the end of the coming step: at time 2.0 with a step of 0.5 they
    // are stamped 2.5.
    double at = world.time().time + deltaTime;
    const engine::Screen& screen = world.screen();
    if (screen.width != screen_.width || screen.height != screen_.height) {
        command(at, "resize " + std::to_string(screen.width) + " " + std::to_string(screen.height));
        // Has to be current before any point is written below, because points are flipped with
        // screen_.height.
        screen_ = screen;
    }
    const PointerState& now = world.pointer();
    recordTouches(now, at);
    recordButton(now, at);
    // Compared after the button, so a press that already brought the copy here needs no extra
    // move.
    if (!(replayed_.position == now.position)) {
        command(at, "move", now.position);
        replayed_.mouseMove(now.position);
    }
    // Rolls the copy on to the next frame, where the next comparison starts.
    replayed_.endFrame();
    steps_.push_back(deltaTime);
    if (steps_.size() >= kStepsPerLine) flush();
}

void SessionRecorder::recordTouches(const PointerState& now, double at) {
    for (std::size_t i = 0; i < now.touchCount; ++i) {
        const Touch& t = now.touches[i];
        const Touch* was = findTouch(replayed_, t.id);
        const std::string id = std::to_string(t.id);
        if (!was) {
            command(at, "touch-down " + id, t.position);
            replayed_.touchBegin(t.id, t.position);
            // Looked up again because the copy holds the touch only now, and the checks below read
            // through `was`.
            was = findTouch(replayed_, t.id);
        }
        // A touch can be Moved and still be where the copy has it, such as after going out and
        // back within one frame; the move is written so that the replay sees the phase too.
        bool moved = !(was->position == t.position) ||
                     (t.phase == TouchPhase::Moved && was->phase == TouchPhase::Stationary);
        if (moved && !ended(was->phase)) {
            command(at, "touch-move " + id, t.position);
            replayed_.touchMove(t.id, t.position);
        }
        // Comes after the move, so the touch ends at its last position. An end the copy already
        // has is not written twice.
        if (ended(t.phase) && !ended(was->phase)) {
            command(at, (t.phase == TouchPhase::Canceled ? "touch-cancel " : "touch-up ") + id);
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
        // Still held means it was let go and pressed again; not held means a quick tap, pressed
        // and then let go.
        if (now.buttonHeld) release(), press();
        else
            press(), release();
    } else if (now.buttonDown) {
        press();
    } else if (now.buttonUp) {
        release();
    }
}

void SessionRecorder::command(double at, std::string_view text) {
    // `text` must not point into line_, which is overwritten here; the overload for points builds
    // its words in words_ instead.
    line_ = "at ";
    // 17 significant digits bring a double back exactly.
    NumberText::appendGeneral(line_, at, 17);
    line_ += ' ';
    line_ += text;
    line_ += '\n';
    write(line_);
}

// Points go out from the top-left, in the fewest digits that bring the replay back to the very
// same pixel (the replay works out the pointer's point in double, as here).
void SessionRecorder::command(double at, std::string_view verb, engine::Vec2 point) {
    auto appendShortest = [](std::string& out, double value, auto backAgain) {
        const std::size_t start = out.size();
        // Each try is read back and cut off again if it misses the pixel. When 6 to 16 digits all
        // fail, 17 are written without a check.
        for (int digits = 6; digits < 17; ++digits) {
            NumberText::appendGeneral(out, value, digits);
            double back = 0;
            if (engine::DecimalText::read(std::string_view(out).substr(start), back) && backAgain(back)) return;
            out.resize(start);
        }
        NumberText::appendGeneral(out, value, 17);
    };
    double height = static_cast<double>(screen_.height);
    words_ = verb;
    words_ += ' ';
    appendShortest(words_, point.x, [&](double v) { return static_cast<float>(v) == point.x; });
    words_ += ' ';
    // The script counts y from the top: with height 600, a y of 150 goes out as 450, and the check
    // takes 450 from 600 again.
    appendShortest(words_, height - point.y, [&](double v) { return static_cast<float>(height - v) == point.y; });
    command(at, words_);
}

// Runs of equal frame times are written as COUNT*SECONDS.
void SessionRecorder::writeSteps() {
    // Without queued frames no line is written, so a repeated flush adds nothing to the script.
    if (steps_.empty()) return;
    line_ = "steps";
    for (std::size_t i = 0; i < steps_.size();) {
        // Frame times 0.5, 0.5, 0.5, 0.25 become "steps 3*0.5 0.25".
        std::size_t same = i + 1;
        while (same < steps_.size() && steps_[same] == steps_[i]) ++same;
        line_ += ' ';
        if (same - i > 1) line_ += std::to_string(same - i) + '*';
        // Nine significant digits are enough to bring a float back exactly.
        NumberText::appendGeneral(line_, steps_[i], 9);
        i = same;
    }
    line_ += '\n';
    write(line_);
    steps_.clear();
}

void SessionRecorder::write(std::string_view text) {
    // A short write is noted and the session carries on; nothing is thrown or returned to the
    // caller.
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) noteWriteError();
}

void SessionRecorder::flush() {
    // Goes before fflush, which pushes out only what is already in the stream.
    writeSteps();
    if (std::fflush(file_.get()) != 0) noteWriteError();
}

// The first failure is the one kept: what follows it is lost with it.
void SessionRecorder::noteWriteError() {
    if (writeError_.empty())
        writeError_ = "the recording cannot be written to " + path_ + " (" + std::strerror(errno) + ")";
}

}  // namespace platform
