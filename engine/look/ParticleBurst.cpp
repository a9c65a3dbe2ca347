// Confetti motion in closed form: velocity relaxes towards the settling speed,
// v(t) = vs + (v0 - vs) e^(-kt), so the position needs no stepping and no stored state.
#include "engine/look/ParticleBurst.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/World.h"

namespace engine {

namespace {

// A well-mixed number in [0, 1) from the seed, the piece and which draw of the piece it is.
float unitHash(int seed, std::size_t index, int draw) {
    std::uint64_t z = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 32) ^
                      (static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull) ^
                      static_cast<std::uint64_t>(draw) * 0xD1B54A32D192ED03ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

}  // namespace

void ParticleBurst::describe(FieldVisitor& f) {
    f("count", count, "the pieces of one burst");
    f("seed", seed, "every piece follows from the seed and its index, so a replay shows the same confetti");
    f("speed", speed, "launch speed, metres per second");
    f("spread", spread, "half-angle of the launch cone about the object's +Y, degrees");
    f("gravity", gravity, "metres per second squared, pulling the pieces down");
    f("drag", drag, "per second; pieces settle at gravity / drag");
    f("lifetime", lifetime, "seconds a piece lives");
    f("particleSize", particleSize, "the side of a piece, metres");
    f("playOnEnable", playOnEnable, "a burst plays as soon as its object is shown");
    f("colors", colors, "the pieces' colours, picked at random");
}

void ParticleBurst::onEnable() {
    if (playOnEnable) play();
}

void ParticleBurst::play() {
    played_ = true;
    startTime_ = World::current().time().time;
    origin_ = transform().position();
    rotation_ = transform().rotation();
}

bool ParticleBurst::playing() const { return played_ && World::current().time().time - startTime_ < lifetime; }

std::size_t ParticleBurst::particleCount() const {
    return playing() ? static_cast<std::size_t>(std::max(count, 0)) : 0;
}

Particle ParticleBurst::particle(std::size_t index) const { return particleAt(index, World::current().time().time); }

Particle ParticleBurst::particleAt(std::size_t index, double time) const {
    Particle p;
    float t = static_cast<float>(time - startTime_);
    if (!played_ || t < 0 || t >= lifetime) return p;

    float azimuth = unitHash(seed, index, 0) * 2 * kPi;
    float tilt = std::sqrt(unitHash(seed, index, 1)) * spread * kDegToRad;
    float launch = speed * (0.55f + 0.45f * unitHash(seed, index, 2));
    Vec3 local{std::sin(tilt) * std::cos(azimuth), std::cos(tilt), std::sin(tilt) * std::sin(azimuth)};
    Vec3 v0 = (rotation_ * local) * launch;

    float k = std::max(drag, 1e-3f);
    Vec3 settle{0, -gravity / k, 0};
    float relax = (1 - std::exp(-k * t)) / k;
    p.position = origin_ + settle * t + (v0 - settle) * relax;

    if (!colors.empty())
        p.color = colors[static_cast<std::size_t>(unitHash(seed, index, 3) * colors.size()) % colors.size()];
    // Pieces shrink away over the last fifth of their life instead of popping out.
    float fade = std::clamp((lifetime - t) / (0.2f * lifetime), 0.0f, 1.0f);
    p.size = particleSize * (0.7f + 0.6f * unitHash(seed, index, 4)) * fade;
    float spinRate = (unitHash(seed, index, 5) - 0.5f) * 16;
    p.spin = unitHash(seed, index, 6) * 2 * kPi + spinRate * t;
    p.flip = std::cos(unitHash(seed, index, 7) * 2 * kPi + (4 + 6 * unitHash(seed, index, 8)) * t);
    return p;
}

}  // namespace engine
