// Prepares the haptics output while enabled and plays a haptic of a given kind on request, unless
// the game is muted. The game answers in the hand with four kinds: a light impact for a tap or a
// pick-up, a medium impact for a dish or tray food set down and a bin shut, success and failure
// when the result panel opens.
#pragma once

#include "engine/core/Object.h"
#include "game/shell/HapticType.h"

namespace Quorvane::Games::Managers {

class HapticManager : public engine::Component {
    ENGINE_COMPONENT(HapticManager)
public:
    static void Haptic(HapticType hapticType);

protected:
    void onInit() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace Quorvane::Games::Managers
