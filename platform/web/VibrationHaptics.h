// Haptics in the browser: each kind of haptic becomes a short vibration pattern through
// `navigator.vibrate`, on the browsers that have it (phones running Chrome or Firefox; not
// Safari, where playing does nothing). Every play is traced ("haptic") as on other platforms.
#pragma once

#include "engine/services/Haptics.h"

namespace platform::web {

class VibrationHaptics : public engine::Haptics {
public:
    void play(int kind, const engine::HapticOptions& options) override;
};

}  // namespace platform::web
