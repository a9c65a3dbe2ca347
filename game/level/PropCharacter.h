// A bystander in the cabin who claps when an overhead-bins level is won.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

class PropCharacter : public engine::Component {
    ENGINE_COMPONENT(PropCharacter)
public:
    void Succes() { _animator->setTrigger("Clap"); }
    void Fail() { _animator->setTrigger("Angry"); }
    bool call(std::string_view operation) override;
    void describe(engine::FieldVisitor& f) override { f.needs<engine::Animator>(); }

protected:
    void onStart() override { _animator = object().getComponent<engine::Animator>(); }

private:
    engine::Ref<engine::Animator> _animator;
};
