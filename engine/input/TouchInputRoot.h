// The switch of touch selection and drag: they run while an object with this component is
// active. Deactivating it (the end of a level, say) deselects whatever fingers hold.
// Its `layers` are the layers a press may pick; an empty list means every layer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class TouchInputRoot final : public Component {
    ENGINE_COMPONENT(TouchInputRoot)
public:
    std::vector<Layer> layers;

    void describe(FieldVisitor& f) override { f("layers", layers, "the layers a press may pick; empty: every layer"); }
    std::uint32_t layerMask() const;

protected:
    void onInit() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
