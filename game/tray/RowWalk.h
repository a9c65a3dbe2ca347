// The attendant's walk in the tray-service level: from row stop to row stop, opening each
// row's orders and trays on arrival, on to the next row once the row's orders are delivered,
// and back to the start when the level ends. A bin left open over a row spills on arrival.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/flow/Sequence.h"

class RowWalk : public engine::Component {
    ENGINE_COMPONENT(RowWalk)
public:
    bool isMoving = false;
    // The row stops, in serving order, and how many orders each row has.
    std::vector<engine::Ref<engine::Object>> targetTransform;
    std::vector<int> orderCount;
    engine::Vec3 firstPosition;
    // The walk to a row, the pause before walking on to the next, the walk back at the end.
    float rowSeconds = 1.0f;
    float nextRowDelay = 0.5f;
    float backSeconds = 3.0f;

    void describe(engine::FieldVisitor& f) override;
    bool call(std::string_view operation) override;

    void PlayerMove();
    void TargetMove();
    void FirstPositionMove();

protected:
    void onEnable() override { firstPosition = transform().position(); }

private:
    engine::Sequence RowChange();
    void ArriveAtRow();

    int _count = 0;
    int characterOrderCount = 0;
};
