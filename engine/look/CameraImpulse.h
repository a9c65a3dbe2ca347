// A source of camera shake: generateImpulse() starts a short shake that dies away. The offset
// is a pure function of game time, so a run replays the same shake; the renderer adds the
// offsets of every active source to the camera that renders.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class CameraImpulse : public Component {
    ENGINE_COMPONENT(CameraImpulse)
public:
    float amplitude = 0.12f;  // metres of offset at strength 1
    float duration = 0.45f;   // seconds until the shake is gone
    float frequency = 17;     // shakes per second

    // Starts a shake now; one still running is folded in, never cut short.
    void generateImpulse(float strength = 1);
    // Offset along the camera's right (x) and up (y) axes at a game time; zero when idle.
    Vec3 offsetAt(double time) const;
    Vec3 currentOffset() const;

    void describe(FieldVisitor& f) override;

private:
    float envelopeAt(double time) const;

    double startTime_ = 0;
    float strength_ = 0;
};

}  // namespace engine
