// A kitchen cupboard door of the meal level: each tap swings it open or shut, and the first
// tap moves the tutorial on. The level's end swings every door shut.
#pragma once

#include "engine/core/World.h"
#include "engine/input/Selectable.h"

class KitchenCupboard : public engine::Component {
    ENGINE_COMPONENT(KitchenCupboard)
public:
    static constexpr float kSwingSeconds = 0.25f;

    engine::Vec3 targetRotation;

    void describe(engine::FieldVisitor& f) override {
        f("targetRotation", targetRotation, "the open door's local rotation, Euler degrees");
        f.needs<engine::Selectable>();
    }

    void SelectObject();
    void Closed();

    bool IsClosed() const { return _selected; }

protected:
    void onStart() override;

private:
    engine::Ref<engine::Selectable> _selectable;
    bool _selected = true;
    engine::Vec3 _firstRotation;
};
