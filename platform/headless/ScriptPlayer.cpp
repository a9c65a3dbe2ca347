// Turning script commands into pointer presses, moves and releases.
#include "platform/headless/ScriptPlayer.h"

#include "engine/core/NumberText.h"
#include "engine/view/ScreenPoint.h"

namespace platform {

namespace {

// Plays a script's commands into the world's pointer and screen, one beforeFrame call ahead of
// each frame. A call first finishes what earlier frames left over, a pending release or a drag
// under way, and then runs the commands that have come due. Taps and drags stretch over several
// frames, so they hold back later commands until they are done. Object paths are turned into
// screen points at the moment of use, and one that cannot be resolved stops the playback with an
// error.
std::string pixels(engine::Vec2 p) {
    using engine::NumberText;
    return NumberText::fixed(p.x, 1) + ", " + NumberText::fixed(p.y, 1);
}

}  // namespace

// The persistent scene is searched first, so its object wins over one with the same path in
// another scene.
engine::Object* findByPath(engine::World& world, const std::string& path) {
    if (engine::Object* o = world.persistentScene().find(path)) return o;
    for (auto& scene : world.scenes())
        if (engine::Object* o = scene->find(path)) return o;
    return nullptr;
}

// Flips y between the script's top-left origin and the engine's bottom-left one: on a
// 960-pixel-high screen 100 becomes 860. Applied twice it gives the first value back.
engine::Vec2 ScriptPlayer::toPointer(engine::World& world, double x, double y) {
    return {static_cast<float>(x), static_cast<float>(static_cast<double>(world.screen().height) - y)};
}

// A finger can only press where the screen is: an object shown past its edge is an error,
// not a press beside the screen.
std::optional<engine::Vec2> ScriptPlayer::pointOf(engine::World& world, const std::string& path, int line,
                                                  std::string& error) {
    auto where = [&] { return "script line " + std::to_string(line) + ": " + path; };
    engine::Object* o = findByPath(world, path);
    if (!o) {
        error = where() + " does not exist";
        return std::nullopt;
    }
    auto p = engine::screenPointOf(*o);
    if (!p) {
        error = where() + " is not on screen";
        return std::nullopt;
    }
    const engine::Screen& screen = world.screen();
    // The far edges are outside: at a width of 540, x may be 539.9 but not 540.
    if (p->x < 0 || p->y < 0 || p->x >= static_cast<float>(screen.width) || p->y >= static_cast<float>(screen.height)) {
        // Flipped back, so that the message uses the script's own coordinates.
        error = where() + " shows at " + pixels(toPointer(world, p->x, p->y)) + ", outside the " +
                std::to_string(screen.width) + " x " + std::to_string(screen.height) + " screen";
        return std::nullopt;
    }
    return p;
}

bool ScriptPlayer::finished() const { return next_ >= script_.commands().size() && !releaseNextFrame_ && !drag_; }

bool ScriptPlayer::beforeFrame(engine::World& world, float step, std::string& error) {
    engine::PointerState& pointer = world.pointer();
    // The time this frame will reach, so a command due during the frame is played before it runs.
    double now = world.time().time + step;
    // The press was made before the previous frame, which has therefore seen the pointer down.
    if (releaseNextFrame_) {
        pointer.mouseRelease();
        releaseNextFrame_ = false;
    }
    if (drag_) {
        // Looked up anew for each frame, so the drag follows a moving target and fails if the
        // target disappears or leaves the screen.
        auto to = pointOf(world, drag_->toPath, drag_->line, error);
        if (!to) return false;
        pointer.mouseMove(drag_->path.at(now, *to));
        if (drag_->path.arrived(now)) {
            // The release waits for the next call, giving the world one frame with the pointer
            // held at the target.
            releaseNextFrame_ = true;
            drag_.reset();
        }
    }
    const auto& commands = script_.commands();
    // The small slack absorbs rounding in summed frame times. A tap or drag stops the loop: of two
    // taps at 2.5, the second presses one frame later, right after the first one's release.
    while (next_ < commands.size() && commands[next_].at <= now + 1e-9 && !releaseNextFrame_ && !drag_)
        if (!run(commands[next_++], world, now, error)) return false;
    return true;
}

bool ScriptPlayer::run(const ScriptCommand& c, engine::World& world, double now, std::string& error) {
    engine::PointerState& pointer = world.pointer();
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Tap:
            pointer.mousePress(toPointer(world, c));
            releaseNextFrame_ = true;
            break;
        case Kind::TapObject: {
            auto p = pointOf(world, c.path, c.line, error);
            if (!p) return false;
            pointer.mousePress(*p);
            releaseNextFrame_ = true;
            break;
        }
        case Kind::DragObject: {
            auto p = pointOf(world, c.path, c.line, error);
            // The target's point is not kept; checking it now reports a bad target before anything
            // is pressed.
            if (!p || !pointOf(world, c.toPath, c.line, error)) return false;
            pointer.mousePress(*p);
            // Timed from this frame, not from the command's own time, so a drag that had to wait
            // still gets its full duration. The first move comes with the next call.
            drag_ = Drag{{*p, now, c.over}, c.toPath, c.line};
            break;
        }
        case Kind::Press: pointer.mousePress(toPointer(world, c)); break;
        case Kind::Move: pointer.mouseMove(toPointer(world, c)); break;
        case Kind::Release: pointer.mouseRelease(); break;
        case Kind::TouchDown: pointer.touchBegin(c.finger, toPointer(world, c)); break;
        case Kind::TouchMove: pointer.touchMove(c.finger, toPointer(world, c)); break;
        case Kind::TouchUp: pointer.touchEnd(c.finger); break;
        case Kind::TouchCancel: pointer.touchEnd(c.finger, true); break;
        // Later commands, even in this same call, flip y against the new height.
        case Kind::Resize: world.screen() = {static_cast<int>(c.x), static_cast<int>(c.y)}; break;
    }
    return true;
}

}  // namespace platform
