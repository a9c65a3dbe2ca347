// Shows a scene object as its scene loads. The shared HUD keeps its tutorial overlay hidden for
// the levels that show it whole; the meal and tray levels show it from the start and let the
// HUD show its steps one by one.
#pragma once

#include "engine/core/World.h"

class ShownAtLoad : public engine::Component {
    ENGINE_COMPONENT(ShownAtLoad)
public:
    engine::Ref<engine::Object> target;

    void describe(engine::FieldVisitor& f) override { f("target", target, "the object shown as the scene loads"); }

protected:
    void onInit() override {
        if (target) target->setActive(true);
    }
};
