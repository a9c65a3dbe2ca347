// Choosing the dish, pressing on it and steering the finger to the serving tray.
#include "game/autoplay/MealPlay.h"

#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/view/ScreenPoint.h"
#include "game/meal/FoodTarget.h"
#include "game/meal/OrderFood.h"
#include "game/meal/SelectableFoodObjects.h"

namespace {
engine::Vec3 middleOf(engine::Object& o) {
    auto* box = o.getComponent<engine::Collider>();
    return box ? box->bounds().center : o.transform().position();
}
}  // namespace

SelectableFoodObjects* MealPlay::Choose(engine::World& world) const {
    auto* board = world.findFirst<OrderFood>();
    std::vector<SelectableFoodObjects*> items;
    world.findAll(items);
    bool serveWrong = !win_ && !wrongServed_;
    SelectableFoodObjects* anyLeft = nullptr;
    for (SelectableFoodObjects* item : items) {
        if (item->IsPlaced()) continue;
        bool ordered = item->foodType == board->OrderType() && item->foodId == board->OrderId();
        if (ordered != serveWrong) return item;
        anyLeft = item;
    }
    // After a wrong dish the ordered one may already be on the tray; something must still go.
    return anyLeft;
}

void MealPlay::step(engine::World& world) {
    if (held_) {
        Drag(world);
        return;
    }
    auto* board = world.findFirst<OrderFood>();
    if (!board) return;
    double now = world.time().time;
    if (board->count != seenOrders_) {
        seenOrders_ = board->count;
        orderOpenedAt_ = now;
    }
    bool open = board->count > board->controlValue && board->count != servedOrder_;
    if (!open || now - orderOpenedAt_ < kReactionSeconds) return;
    SelectableFoodObjects* item = Choose(world);
    if (!item) return;
    auto at = engine::screenPointOf(middleOf(item->object()));
    if (!at) return;
    held_ = item;
    servingWrong_ = !win_ && !wrongServed_;
    finger_ = *at;
    pressedAt_ = now;
    world.pointer().mousePress(finger_);
}

// Moves the finger so that the held item closes in on the tray, as a player's eye would guide it.
void MealPlay::Drag(engine::World& world) {
    SelectableFoodObjects* item = held_.get();
    auto* tray = world.findFirst<FoodTarget>();
    bool done = !item || item->IsPlaced() || world.time().time - pressedAt_ > kGiveUpSeconds;
    if (done || !tray) {
        if (item && item->IsPlaced()) {
            servedOrder_ = seenOrders_;
            if (servingWrong_) wrongServed_ = true;
        }
        world.pointer().mouseRelease();
        held_ = nullptr;
        return;
    }
    engine::Vec3 itemAt = middleOf(item->object());
    engine::Vec3 trayAt = middleOf(tray->object());
    auto from = engine::screenPointOf(itemAt);
    auto to = engine::screenPointOf(engine::Vec3{trayAt.x, itemAt.y, trayAt.z});
    if (!from || !to) return;
    engine::Vec2 step = *to - *from;
    float length = std::sqrt(step.x * step.x + step.y * step.y);
    if (length > kFingerPixelsPerFrame) step = step * (kFingerPixelsPerFrame / length);
    finger_ = finger_ + step;
    world.pointer().mouseMove(finger_);
}
