// Turning script commands into pointer presses, moves and releases.
#include "platform/headless/ScriptPlayer.h"

#include "engine/view/ScreenPoint.h"

namespace platform {

engine::Object* findByPath(engine::World& world, const std::string& path) {
    if (engine::Object* o = world.persistentScene().find(path)) return o;
    for (auto& scene : world.scenes())
        if (engine::Object* o = scene->find(path)) return o;
    return nullptr;
}

engine::Vec2 ScriptPlayer::toPointer(engine::World& world, engine::Vec2 p) {
    return {p.x, static_cast<float>(world.screen().height) - p.y};
}

std::optional<engine::Vec2> ScriptPlayer::pointOf(engine::World& world, const std::string& path, int line,
                                                  std::string& error) {
    engine::Object* o = findByPath(world, path);
    auto p = o ? engine::screenPointOf(*o) : std::nullopt;
    if (!p) error = "script line " + std::to_string(line) + ": " + path + (o ? " is not on screen" : " does not exist");
    return p;
}

bool ScriptPlayer::finished() const { return next_ >= script_.commands().size() && !releaseNextFrame_ && !drag_; }

bool ScriptPlayer::beforeFrame(engine::World& world, float step, std::string& error) {
    engine::PointerState& pointer = world.pointer();
    double now = world.time().time + step;
    if (releaseNextFrame_) {
        pointer.mouseRelease();
        releaseNextFrame_ = false;
    }
    if (drag_) {
        double t = drag_->over > 0 ? (now - drag_->start) / drag_->over : 1.0;
        auto to = pointOf(world, drag_->toPath, drag_->line, error);
        if (!to) return false;
        float k = static_cast<float>(std::min(1.0, std::max(0.0, t)));
        pointer.mouseMove(drag_->from + (*to - drag_->from) * k);
        if (t >= 1.0) {
            releaseNextFrame_ = true;
            drag_.reset();
        }
    }
    const auto& commands = script_.commands();
    while (next_ < commands.size() && commands[next_].at <= now + 1e-9 && !releaseNextFrame_ && !drag_) {
        const ScriptCommand& c = commands[next_++];
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
            case Kind::Tap:
                pointer.mousePress(toPointer(world, c.point));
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
                if (!p) return false;
                pointer.mousePress(*p);
                drag_ = Drag{*p, c.toPath, now, c.over, c.line};
                break;
            }
            case Kind::Press: pointer.mousePress(toPointer(world, c.point)); break;
            case Kind::Move: pointer.mouseMove(toPointer(world, c.point)); break;
            case Kind::Release: pointer.mouseRelease(); break;
        }
    }
    return true;
}

}  // namespace platform
