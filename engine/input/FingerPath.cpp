// Even-paced interpolation from the press point to the aim.
#include "engine/input/FingerPath.h"

#include <algorithm>

namespace engine {

Vec2 FingerPath::at(double now, Vec2 to) const {
    double k = seconds > 0 ? std::clamp((now - start) / seconds, 0.0, 1.0) : 1.0;
    return k >= 1.0 ? to : from + (to - from) * static_cast<float>(k);
}

}  // namespace engine
