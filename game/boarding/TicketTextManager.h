// Writes the boarding pass: a random passenger name and the seat label, each shown twice (the
// pass in the hands and its copy).
#pragma once

#include <array>
#include <string>
#include "engine/core/World.h"

#include "engine/look/WorldText.h"

class TicketTextManager : public engine::Component {
    ENGINE_COMPONENT(TicketTextManager)
public:
    const std::array<std::string, 9> firstnames{"ADISON", "ALEX",  "ASH",  "BILLIE", "BLAKE",
                                                "CASEY",  "CHRIS", "GREY", "JAYDEN"};
    const std::array<std::string, 5> surnames{"SMITH", "JOHNSON", "BROWN", "WILLIAMS", "ROY"};
    engine::Ref<engine::WorldText> nameMesh;
    engine::Ref<engine::WorldText> numberMesh;
    engine::Ref<engine::WorldText> fakename;
    engine::Ref<engine::WorldText> fakenumber;

    void describe(engine::FieldVisitor& f) override;
    void TicketValue(int index);
};
