// Choosing the dish, opening the door in front of it, and the finger's straight path from the
// dish to the serving tray.
#include "game/autoplay/MealPlay.h"

#include <limits>
#include <vector>

#include "engine/input/Selectable.h"
#include "engine/input/TouchInputRoot.h"
#include "engine/physics/Physics.h"
#include "engine/view/Camera.h"
#include "engine/view/ScreenPoint.h"
#include "game/meal/FoodTarget.h"
#include "game/meal/OrderFood.h"
#include "game/meal/SelectableFoodObjects.h"

namespace {

// What a press at `at` would pick: the selectable the touch ray meets first, if any.
engine::Selectable* pickedAt(engine::World& world, engine::Vec2 at) {
    engine::Camera* camera = engine::Camera::main();
    auto* root = world.findFirst<engine::TouchInputRoot>();
    if (!camera || !root) return nullptr;
    auto hit = engine::Physics::raycast(camera->screenPointToRay(at), std::numeric_limits<float>::infinity(),
                                        root->layerMask());
    return hit ? hit->object->findInAncestors<engine::Selectable>() : nullptr;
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
    if (releasePending_) {
        world.pointer().mouseRelease();
        releasePending_ = false;
        LetGo();
        return;
    }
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
    if (!open) note_.note("serve", nullptr, nullptr, "no order is open");
    if (!open || now - orderOpenedAt_ < kReactionSeconds || now < lookAgainAt_) return;
    if (SelectableFoodObjects* item = Choose(world)) Reach(world, *item);
    else
        note_.note("serve", nullptr, nullptr, "no dish is left to serve");
}

// Presses where the dish shows: on the dish itself it is a grab, on the shut door in front of
// it a tap that opens the door.
void MealPlay::Reach(engine::World& world, SelectableFoodObjects& item) {
    auto* tray = world.findFirst<FoodTarget>();
    auto at = engine::screenPointOf(item.object());
    auto trayAt = tray ? engine::screenPointOf(tray->object()) : std::nullopt;
    if (!at || !trayAt) {
        note_.note("serve", &item.object(), tray ? &tray->object() : nullptr,
                   at ? "the serving tray does not show on the screen" : "the dish does not show on the screen");
        return;
    }
    engine::Selectable* picked = pickedAt(world, *at);
    if (!picked) {
        note_.note("serve", &item.object(), &tray->object(), "a press where the dish shows picks nothing");
        return;
    }
    world.pointer().mousePress(*at);
    if (&picked->object() != &item.object()) {
        note_.note("reach", &item.object(), nullptr, "a press where it shows takes what stands in front of it",
                   /*counted*/ true);
        releasePending_ = true;
        lookAgainAt_ = world.time().time + kLookAgainSeconds;
        return;
    }
    held_ = &item;
    servingWrong_ = !win_ && !wrongServed_;
    path_ = {*at, world.time().time, kDragSeconds};
    to_ = *trayAt;
}

void MealPlay::Drag(engine::World& world) {
    double now = world.time().time;
    world.pointer().mouseMove(path_.at(now, to_));
    releasePending_ = path_.arrived(now);
}

// The finger is off the glass: a dish that reached the tray has served this order.
void MealPlay::LetGo() {
    SelectableFoodObjects* item = held_.get();
    if (item && !item->IsPlaced())
        note_.note("serve", &item->object(), nullptr, "the drop on the serving tray was refused", /*counted*/ true);
    if (item && item->IsPlaced()) {
        note_.clear();
        servedOrder_ = seenOrders_;
        if (servingWrong_) wrongServed_ = true;
    }
    held_ = nullptr;
}
