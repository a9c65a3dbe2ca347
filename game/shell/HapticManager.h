// Prepares the haptics output while enabled and plays a haptic of a given kind on request.
// Nothing in the game asks for one yet; the operation is there for any component that wants it.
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
