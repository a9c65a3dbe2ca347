// Camera shake: a decaying pair of sines on the game clock, with unrelated rates per axis so
// the motion does not read as a straight line.
#include "engine/look/CameraImpulse.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void CameraImpulse::describe(FieldVisitor& f) {
    f("amplitude", amplitude, "metres of offset at strength 1");
    f("duration", duration, "seconds until the shake is gone");
    f("frequency", frequency, "shakes per second");
}

float CameraImpulse::envelopeAt(double time) const {
    if (strength_ <= 0 || duration <= 0) return 0;
    float u = static_cast<float>((time - startTime_) / duration);
    if (u < 0 || u >= 1) return 0;
    return strength_ * (1 - u) * (1 - u);
}

void CameraImpulse::generateImpulse(float strength) {
    double now = World::current().time().time;
    strength_ = std::max(envelopeAt(now), strength);
    startTime_ = now;
}

Vec3 CameraImpulse::offsetAt(double time) const {
    float e = envelopeAt(time) * amplitude;
    if (e == 0) return {};
    float phase = static_cast<float>(time - startTime_) * frequency * 2 * kPi;
    return {e * std::sin(phase), e * std::sin(phase * 1.37f + 1.1f), 0};
}

Vec3 CameraImpulse::currentOffset() const { return offsetAt(World::current().time().time); }

}  // namespace engine
