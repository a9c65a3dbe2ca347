// Draws the eye to the bin left open over the tray-service aisle: while it is open the whole bin
// swells and shrinks in a steady beat and an outline rings it; once it is shut it is still and
// plain again. What an open bin means for the level is the bins' business, not this one's.
#pragma once

#include "engine/look/Outline.h"
#include "game/cabin/LuggageDoorManager.h"

class OpenBinPulse : public engine::Component {
    ENGINE_COMPONENT(OpenBinPulse)
public:
    engine::Ref<LuggageDoorManager> bins;
    float growth = 0.25f;      // the swell at its fullest, as a share of the bin's size
    float beatSeconds = 0.8f;  // one swell and back

    void describe(engine::FieldVisitor& f) override;

protected:
    void onUpdate() override;

private:
    void Settle();

    engine::Ref<engine::Object> _bin;  // the open bin being pulsed
    engine::Vec3 _binScale;
    engine::Ref<engine::Outline> _outline;
    double _since = 0;
};
