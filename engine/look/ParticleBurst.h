// A burst of confetti: play() throws `count` small pieces up from the object; each falls
// under gravity with air drag and spins. Every piece is a pure function of the seed, its index
// and game time, so a replay shows the same confetti. The renderer draws them as small quads.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct Particle {
    Vec3 position;
    Color color;
    float size = 0;  // edge length in metres; zero once the piece is gone
    float spin = 0;  // radians about the view axis
    float flip = 1;  // -1..1: how much of its face the piece shows as it tumbles
};

class ParticleBurst : public Component {
    ENGINE_COMPONENT(ParticleBurst)
public:
    int count = 90;
    int seed = 1;
    float speed = 5.5f;  // launch speed, metres per second
    float spread = 40;   // half-angle of the launch cone about the object's +Y, degrees
    float gravity = 9.81f;
    float drag = 2.2f;      // per second; pieces settle at gravity / drag
    float lifetime = 2.8f;  // seconds
    float particleSize = 0.07f;
    bool playOnEnable = true;  // a burst plays as soon as its object is shown
    std::vector<Color> colors{{1.0f, 0.36f, 0.42f, 1},
                              {1.0f, 0.78f, 0.2f, 1},
                              {0.3f, 0.78f, 0.55f, 1},
                              {0.3f, 0.6f, 1.0f, 1},
                              {0.75f, 0.45f, 0.95f, 1}};

    void play();
    // Pieces are in the air: played and younger than `lifetime`.
    bool playing() const;
    // The pieces to draw now: `count` while playing, none otherwise.
    std::size_t particleCount() const;
    Particle particleAt(std::size_t index, double time) const;
    Particle particle(std::size_t index) const;

    void describe(FieldVisitor& f) override;

protected:
    void onEnable() override;

private:
    bool played_ = false;
    double startTime_ = 0;
    Vec3 origin_;
    Quat rotation_;
};

}  // namespace engine
