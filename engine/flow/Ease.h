// Easing curves for tweens: each maps the time fraction t in [0, 1] to a progress with
// ease(0) == 0 and ease(1) == 1 exactly. Back overshoots outside [0, 1] in between.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// The one default ease of every tween, chosen here and nowhere else: OutQuad, a quick start
// that settles softly, which suits UI and object moves alike.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at time fraction t (clamped to [0, 1]).
float evaluate(Ease ease, float t);

}  // namespace engine
