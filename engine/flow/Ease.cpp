// The easing formulas (the common Penner set).
#include "engine/flow/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Maps a time fraction to eased progress with closed formulas and no state. The ends are settled
// first, then one formula is picked by ease; the piecewise bounce has its own helper.
constexpr float kBack = 1.70158f;  // overshoot of the Back eases (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas meet at 1 because n is d squared: at t = 1/d the first gives 1 and the second
// 0.25 + 0.75 = 1. Changing n or d alone would break the joins.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float evaluate(Ease ease, float t) {
    // The ends are exact whatever the curve's rounding.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
        // Negative until t passes kBack / (kBack + 1), about 0.63, so callers must accept progress
        // below 0.
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        // The halves join at t = 0.5, where s is 1 or -1 and both formulas give 0.5.
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float s = 2 * t;
                return 0.5f * s * s * ((kBackInOut + 1) * s - kBackInOut);
            }
            float s = 2 * t - 2;
            return 0.5f * (s * s * ((kBackInOut + 1) * s + kBackInOut) + 2);
        }
        case Ease::OutBounce: return outBounce(t);
    }
    // Reached only by a value outside the enumerators, which eases linearly.
    return t;
}

}  // namespace engine
