// The controllers and clips read so far, by asset path: each file is read and checked once,
// and a bad one is reported once (file and problem) and then stays unusable, until the library
// is told to forget what it read (a live reload of edited files).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimationLibrary {
public:
    // The controller at `path` with all its clips, or nullptr when it or one of its clips
    // cannot be read or is not valid. Shared, so an animator keeps the one it plays through forget().
    std::shared_ptr<const AnimatorController> controller(const std::string& path);
    // Why the controller at `path`, once asked for, is unusable ("anim/crew.json: states[0]
    // ("Idle"): speed must be ..."); empty when it is usable or was never asked for.
    std::string problemOf(const std::string& path) const;
    // Forgets every file read, so that edited ones are read again when next asked for.
    void forget();

private:
    struct ClipEntry {
        std::shared_ptr<const AnimationClip> clip;
        std::string error;  // why `clip` is empty
    };
    const ClipEntry& clip(const std::string& path);
    // Loads the clips of every state; false with `error` on the first that fails.
    bool attachClips(AnimatorController& controller, std::string& error);

    struct ControllerEntry {
        std::shared_ptr<const AnimatorController> controller;  // null: a bad file
        std::string problem;                                   // why `controller` is null
    };
    std::map<std::string, ControllerEntry, std::less<>> controllers_;
    std::map<std::string, ClipEntry, std::less<>> clips_;
};

}  // namespace engine
