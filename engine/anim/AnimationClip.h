// An animation clip, read from a JSON file: its length, whether it loops, keyed local
// transforms of named parts (paths below the animated object, "" for the object itself) with
// linear interpolation, and events that call a named operation or play a sound at a time of the clip.
// The file format is described in assets/anim/README.md. Playing a clip is the Animator's job.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ClipKey {
    float time = 0;
    Vec3 value;
};

// Keys of one channel (position, Euler rotation or scale) in time order; empty: not keyed.
struct ClipCurve {
    std::vector<ClipKey> keys;
    bool keyed() const { return !keys.empty(); }
    // Linear between the keys around `time`; the first or last key outside them.
    Vec3 sample(float time) const;
    // Notes whether every key holds the one same value, which sampling then gives at once
    // (a part held still): called once the keys are all in.
    void noteHeldStill();

private:
    bool heldStill_ = false;
};

struct ClipPart {
    std::string path;
    ClipCurve position;
    ClipCurve rotation;  // Euler degrees, interpolated per angle so a key may turn past 360
    ClipCurve scale;
};

// At `time`, the operation to call and/or the sound to play (either may be empty).
struct ClipEvent {
    float time = 0;
    std::string operation;
    std::string sound;
};

class AnimationClip {
public:
    // A clip's length is refused outside these seconds: far beyond any move a character makes,
    // and what keeps the work of playing a clip bounded.
    static constexpr float kMinLength = 0.01f;
    static constexpr float kMaxLength = 600;

    float length = 1;  // seconds, kMinLength to kMaxLength
    bool loop = false;
    std::vector<ClipPart> parts;
    std::vector<ClipEvent> events;  // in time order

    // The clip in `text`, or nullptr with `error` saying what is wrong and where.
    static std::unique_ptr<AnimationClip> parse(std::string_view text, std::string& error);
};

}  // namespace engine
