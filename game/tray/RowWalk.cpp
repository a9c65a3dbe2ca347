// The tray-service attendant's row walk.
#include "game/tray/RowWalk.h"

#include "engine/flow/Tween.h"
#include "game/cabin/LuggageDoorManager.h"
#include "game/shell/LevelTime.h"
#include "game/tray/FoodObjectManager.h"

// Runs the level as a loop over the row stops: PlayerMove tweens to the stop at _count,
// ArriveAtRow opens that row's orders, and TargetMove counts calls until the row is done and
// RowChange walks on. _count is the row index these steps share and moves on in TargetMove alone,
// so it must be a valid stop whenever PlayerMove runs.
void RowWalk::describe(engine::FieldVisitor& f) {
    f("targetTransform", targetTransform, engine::atLeast(1), "the row stops, in serving order");
    f("orderCount", orderCount, engine::sameLengthAs("targetTransform"), "how many orders each row stop has");
    f("rowSeconds", rowSeconds, LevelTime::rule(), "seconds of the walk to each row");
    f("nextRowDelay", nextRowDelay, LevelTime::rule(), "seconds from a row's last delivery to the walk on");
    f("backSeconds", backSeconds, LevelTime::rule(), "seconds of the walk back when the level ends");
    f.needsInScene<FoodObjectManager>();
}

bool RowWalk::call(std::string_view operation) {
    if (operation == "PlayerMove") PlayerMove();
    else if (operation == "FirstPositionMove")
        FirstPositionMove();
    else
        return false;
    return true;
}

void RowWalk::PlayerMove() {
    isMoving = true;
    engine::Object& stop = *targetTransform[static_cast<std::size_t>(_count)];
    // Arrival hangs on the tween's completion, so the row's orders stay closed until the attendant
    // stands there.
    engine::tween::move(object(), stop.transform().position(), rowSeconds).onComplete([this] { ArriveAtRow(); });
}

void RowWalk::ArriveAtRow() {
    FoodObjectManager* food = FoodObjectManager::Instance(*this);
    if (!food) return;
    food->OpenSprite(orderCount[static_cast<std::size_t>(_count)]);
    isMoving = false;
    food->OpenComponent();
    if (LuggageDoorManager* bins = LuggageDoorManager::Instance()) bins->AttendantAtRow(_count);
}

void RowWalk::TargetMove() {
    characterOrderCount += 1;
    // With an orderCount of 3, the first two calls for the row return here and the third goes on.
    if (characterOrderCount < orderCount[static_cast<std::size_t>(_count)]) return;
    _count += 1;
    // After the last row no further walk is scheduled.
    if (_count >= static_cast<int>(targetTransform.size())) return;
    characterOrderCount = 0;
    isMoving = false;
    if (FoodObjectManager* food = FoodObjectManager::Instance(*this)) food->CloseComponent();
    engine::startSequence(*this, RowChange());
}

engine::Sequence RowWalk::RowChange() {
    // _count has already moved on, so the walk after this pause heads for the next stop.
    co_await engine::waitSeconds(nextRowDelay);
    PlayerMove();
}

void RowWalk::FirstPositionMove() { engine::tween::move(object(), firstPosition, backSeconds); }
