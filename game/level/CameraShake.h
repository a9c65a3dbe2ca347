// Holds the scene's camera shake source, so that any component can reach it by type.
#pragma once

#include "engine/look/CameraImpulse.h"
#include "game/shell/Singleton.h"

class CameraShake : public Singleton<CameraShake> {
    ENGINE_COMPONENT(CameraShake)
public:
    engine::CameraImpulse* ImpulseSource() const { return _impulseSource.get(); }
    void describe(engine::FieldVisitor& f) override { f.needs<engine::CameraImpulse>(); }

protected:
    void onStart() override { _impulseSource = object().getComponent<engine::CameraImpulse>(); }

private:
    engine::Ref<engine::CameraImpulse> _impulseSource;
};
