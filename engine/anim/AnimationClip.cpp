// Reading a clip file and sampling its curves.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimJson.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/NumberText.h"

namespace engine {

// Finds the two keys around `time` by binary search and blends them, so the keys must already be
// in time order. There must be at least one: the early returns read the first or last key without
// asking, which is why applyPose tests keyed() before it samples.
Vec3 ClipCurve::sample(float time) const {
    if (heldStill_) return keys.front().value;
    // Finds the first key strictly later than `time`, so a time equal to a key's counts that key
    // as already reached. With keys at 0, 1, 1 and 2, time 1 gives the second key at 1.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const ClipKey& before = *(after - 1);
    // The divisor is above zero even where two keys share a time, because the key before is at or
    // before `time` and the key after is strictly later. With keys at 0.5 and 1.5, time 0.75 gives
    // f = 0.25.
    float f = (time - before.time) / (after->time - before.time);
    return lerp(before.value, after->value, f);
}

void ClipCurve::noteHeldStill() {
    // Between two equal keys the blend gives v + 0, which is v to the bit unless v is -0 or
    // not a number: only then could it differ from the key, so only then is it worked out.
    auto plain = [](float v) { return v == v && !(v == 0 && std::signbit(v)); };
    // True to begin with for a curve that has keys, so a single plain key counts as held still.
    // The loop can only clear it, and it tests the first key as well, because that one may itself
    // hold -0 or a NaN.
    heldStill_ = !keys.empty();
    for (const ClipKey& k : keys) {
        const Vec3& v = k.value;
        const Vec3& first = keys.front().value;
        if (!plain(v.x) || !plain(v.y) || !plain(v.z) || v.x != first.x || v.y != first.y || v.z != first.z)
            heldStill_ = false;
    }
}

namespace {

using Json = AnimJson::Json;
using Need = AnimJson::Need;

// A missing channel succeeds and leaves `out` without keys, which keyed() then reports as not
// animated. On failure `out` may hold the keys read so far; that does no harm, as parse drops the
// whole clip.
bool readCurve(AnimJson& in, const Json& part, const char* channel, const std::string& where, float length,
               ClipCurve& out) {
    const Json* it = part.find(channel);
    if (!it) return true;
    std::string at = where + ": " + channel;
    if (!in.list(*it, at)) return false;
    if (it->empty()) return in.fail(at + " has no keys");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& k = (*it)[i];
        std::string keyAt = at + " key " + std::to_string(i);
        ClipKey key;
        // The time is read without bounds of its own here, since its range depends on the clip's
        // length and is checked further down.
        if (!in.object(k, keyAt, {"t", "value"}) || !in.number(k, "t", keyAt, Need::Required, key.time)) return false;
        const Json* value = k.find("value");
        if (!value) return in.fail(keyAt + ": missing field \"value\"");
        if (!in.vec3(*value, keyAt + ": value", key.value)) return false;
        if (key.time < 0 || key.time > length)
            return in.fail(keyAt + ": time " + NumberText::fixed(key.time) + " is outside the clip (0 to " +
                           NumberText::fixed(length) + ")");
        // Equal times pass: two keys at 1 make the value jump there. A key that goes back in time
        // is refused, because sample's binary search relies on the order.
        if (!out.keys.empty() && key.time < out.keys.back().time)
            return in.fail(keyAt + ": keys must be in time order");
        out.keys.push_back(key);
    }
    // Has to follow the last push_back: a key added afterwards would not be compared, and sample
    // could go on giving the first key's value.
    out.noteHeldStill();
    return true;
}

// Needs clip.length already read, because each curve checks its key times against it.
bool readParts(AnimJson& in, const Json& root, AnimationClip& clip) {
    const Json* it = root.find("parts");
    if (!it) return true;
    if (!in.list(*it, "parts")) return false;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& p = (*it)[i];
        std::string where = "parts[" + std::to_string(i) + "]";
        ClipPart part;
        if (!in.object(p, where, {"path", "position", "rotation", "scale"}) ||
            !in.text(p, "path", where, Need::Required, part.path))
            return false;
        where += " (\"" + part.path + "\")";
        // Two entries for one path would both pose the same object, the later overwriting the
        // earlier on any channel they share.
        for (const ClipPart& earlier : clip.parts)
            if (earlier.path == part.path) return in.fail(where + ": this part is listed twice");
        if (!readCurve(in, p, "position", where, clip.length, part.position) ||
            !readCurve(in, p, "rotation", where, clip.length, part.rotation) ||
            !readCurve(in, p, "scale", where, clip.length, part.scale))
            return false;
        clip.parts.push_back(std::move(part));
    }
    return true;
}

bool readEvents(AnimJson& in, const Json& root, AnimationClip& clip) {
    const Json* it = root.find("events");
    if (!it) return true;
    if (!in.list(*it, "events")) return false;
    // Unlike curve keys, events may stand in any time order in the file; they are sorted after the
    // loop because fireEvents stops at the first one past its range.
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        std::string where = "events[" + std::to_string(i) + "]";
        ClipEvent event;
        if (!in.object(e, where, {"t", "operation", "sound"}) ||
            !in.number(e, "t", where, Need::Required, event.time) ||
            !in.text(e, "operation", where, Need::Optional, event.operation) ||
            !in.text(e, "sound", where, Need::Optional, event.sound))
            return false;
        // An absent field and an empty text both leave the string empty, so contains() is needed
        // to tell a blank name from one left out.
        if (e.contains("operation") && event.operation.empty()) return in.fail(where + ": operation is empty");
        if (e.contains("sound") && event.sound.empty()) return in.fail(where + ": sound is empty");
        if (event.operation.empty() && event.sound.empty()) return in.fail(where + ": names no operation and no sound");
        if (event.time < 0 || event.time > clip.length)
            return in.fail(where + ": time " + NumberText::fixed(event.time) + " is outside the clip (0 to " +
                           NumberText::fixed(clip.length) + ")");
        clip.events.push_back(std::move(event));
    }
    // Events at one time fire in the order the file lists them.
    insertionSort(clip.events.data(), clip.events.data() + clip.events.size(),
                  [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return true;
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::parse(std::string_view text, std::string& error) {
    AnimJson in(error);
    Json root;
    auto clip = std::make_unique<AnimationClip>();
    // The length comes before the parts and events, whose times are checked against it. The ||
    // chain stops at the first failure, so later readers never see a root or length that was
    // refused.
    if (!in.parse(text, root) || !in.object(root, "the clip", {"length", "loop", "parts", "events"}) ||
        !in.number(root, "length", "the clip", Need::Required, clip->length, AnimationClip::kMinLength,
                   AnimationClip::kMaxLength) ||
        !in.boolean(root, "loop", "the clip", Need::Optional, clip->loop))
        return nullptr;
    if (!readParts(in, root, *clip) || !readEvents(in, root, *clip)) return nullptr;
    return clip;
}

}  // namespace engine
