// The boarding queue: four passengers drawn at random from the cabin's passengers, sent in one
// at a time, each with a freshly issued seat label and pass. The door closes when none is left.
#pragma once

#include <vector>

#include "engine/flow/Sequence.h"
#include "game/shell/Singleton.h"

class AirPlane;
class CharacterMove;
class TicketTextManager;

class CharacterManager : public Singleton<CharacterManager> {
    ENGINE_COMPONENT(CharacterManager)
public:
    engine::Ref<engine::Object> characterParent;
    engine::Ref<TicketTextManager> _ticketTextManager;
    // From a passenger shown in the queue to its walk and pass.
    float sendDelay = 0.25f;

    void describe(engine::FieldVisitor& f) override;
    void CreateCharacter();

    // How many passengers one level takes.
    static constexpr int kPassengersPerLevel = 4;
    const std::vector<engine::Ref<CharacterMove>>& Characters() const { return _characters; }

protected:
    void onInit() override;

private:
    engine::Sequence SendCharacter();

    std::vector<engine::Ref<CharacterMove>> _characters;
    std::vector<engine::Ref<engine::Object>> _characterList;
    int _index = 0;
    engine::Ref<AirPlane> _airPlane;
    int _count = 0;
};
