// Reading animation files through the asset folder, caching the results and reporting problems.
#include "engine/anim/AnimationLibrary.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* kUnreadable = "cannot be read (missing, unreadable, or outside the asset folder)";
}

// Failures are cached too, as an entry with an error and no clip, so a bad file is not read again
// for each state that names it. The reference stays valid while other paths are added, since map
// entries do not move, but not past forget().
const AnimationLibrary::ClipEntry& AnimationLibrary::clip(const std::string& path) {
    if (auto found = clips_.find(path); found != clips_.end()) return found->second;
    ClipEntry entry;
    if (auto text = Assets::read(path)) entry.clip = AnimationClip::parse(*text, entry.error);
    else
        entry.error = kUnreadable;
    return clips_.emplace(path, std::move(entry)).first->second;
}

// Fills in the controller before it is shared as const. States that name the same path share one
// clip.
bool AnimationLibrary::attachClips(AnimatorController& c, std::string& error) {
    for (AnimatorState& state : c.states) {
        if (state.clipPath.empty()) continue;
        const ClipEntry& entry = clip(state.clipPath);
        if (!entry.clip) {
            error = "state \"" + state.name + "\": clip " + state.clipPath + ": " + entry.error;
            return false;
        }
        state.clip = entry.clip;
        // Asked only after the clip is attached, which the controller's own parse could not do.
        if (state.onEnd >= 0 && state.loops()) {
            error = "state \"" + state.name + "\": onEnd needs a clip that ends, but it loops";
            return false;
        }
    }
    return true;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const std::string& path) {
    if (auto found = controllers_.find(path); found != controllers_.end()) return found->second.controller;
    std::string error;
    std::unique_ptr<AnimatorController> c;
    if (auto text = Assets::read(path)) {
        c = AnimatorController::parse(*text, error);
        // One bad clip makes the whole controller unusable, so no animator starts on a graph with
        // part of its clips.
        if (c && !attachClips(*c, error)) c.reset();
    } else {
        error = kUnreadable;
    }
    std::string problem;
    if (!c) {
        problem = "animator controller " + path + ": " + error;
        Log::error(problem);
    }
    // A null controller is stored as well; the lookup at the top then returns it without reading
    // or logging again.
    return controllers_.emplace(path, ControllerEntry{std::move(c), std::move(problem)}).first->second.controller;
}

void AnimationLibrary::forget() {
    // Both maps go together: a cached controller holds on to its clips, so clearing only the clips
    // would keep serving the old ones.
    controllers_.clear();
    clips_.clear();
}

std::string AnimationLibrary::problemOf(const std::string& path) const {
    auto found = controllers_.find(path);
    return found != controllers_.end() ? found->second.problem : std::string();
}

}  // namespace engine
