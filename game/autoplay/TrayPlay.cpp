// Choosing a passenger and a piece, and the drag from the tray to the passenger's tray table.
#include "game/autoplay/TrayPlay.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/view/Camera.h"
#include "game/boarding/Player.h"
#include "game/tray/CharacterFood.h"
#include "game/tray/FoodObjects.h"

namespace {

bool onScreen(engine::World& world, engine::Vec3 p) {
    const engine::Screen& screen = world.screen();
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < screen.width && p.y < screen.height;
}

// A passenger waits for food while its order shows.
bool waiting(const CharacterFood& passenger) {
    return passenger.orderSprite && passenger.orderSprite->activeInHierarchy();
}

bool ordered(const FoodObjects& piece, const CharacterFood& passenger) {
    return piece.foodType == passenger.foodType && piece.foodId == passenger.foodTypeId;
}

engine::Collider* targetOf(const CharacterFood& passenger) {
    engine::Object* target = passenger.object().findChild("Target");
    return target ? target->getComponent<engine::Collider>() : nullptr;
}

}  // namespace

void TrayPlay::beforeFrame(engine::World& world, engine::PointerState& pointer) {
    if (piece_) {
        followDrag(world, pointer);
        return;
    }
    if (world.time().time < quietUntil_) return;
    auto* player = world.findFirst<Player>();
    if (!player || player->isMoving) return;
    startDrag(world, pointer);
}

FoodObjects* TrayPlay::pieceFor(const CharacterFood& passenger) const {
    bool wantRight = win_ || wrongGiven_;
    for (FoodObjects* piece : pieces_) {
        if (piece->IsDelivered() || !piece->object().getComponent<engine::Selectable>()->enabled()) continue;
        if (wantRight && ordered(*piece, passenger)) return piece;
        if (!wantRight) {
            // A piece nobody ordered, so that every other passenger can still be served.
            bool anyone = false;
            for (CharacterFood* other : passengers_) anyone = anyone || ordered(*piece, *other);
            if (!anyone) return piece;
        }
    }
    return nullptr;
}

void TrayPlay::startDrag(engine::World& world, engine::PointerState& pointer) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    passengers_.clear();
    pieces_.clear();
    world.findAll(passengers_);
    world.findAll(pieces_);
    for (CharacterFood* passenger : passengers_) {
        if (!waiting(*passenger) || !targetOf(*passenger)) continue;
        FoodObjects* piece = pieceFor(*passenger);
        if (!piece) continue;
        engine::Vec3 at = camera->worldToScreenPoint(piece->transform().position());
        if (!onScreen(world, at)) continue;
        from_ = {at.x, at.y};
        pointer.mousePress(from_);
        piece_ = piece;
        passenger_ = passenger;
        dragStart_ = world.time().time;
        return;
    }
}

// The finger goes to where the passenger's tray table shows now (the view may turn on the
// way), then stays until the piece has been set down, and lifts.
void TrayPlay::followDrag(engine::World& world, engine::PointerState& pointer) {
    engine::Camera* camera = engine::Camera::main();
    engine::Collider* target = passenger_ ? targetOf(*passenger_) : nullptr;
    double t = world.time().time - dragStart_;
    bool done = !camera || !target || piece_->IsDelivered() || t > kDragSeconds + 1.0;
    if (!done) {
        engine::Vec3 c = target->bounds().center;
        engine::Vec3 p = camera->worldToScreenPoint({c.x, piece_->transform().position().y, c.z});
        float k = static_cast<float>(std::min(t / kDragSeconds, 1.0));
        pointer.mouseMove(from_ + (engine::Vec2{p.x, p.y} - from_) * k);
        return;
    }
    pointer.mouseRelease();
    if (piece_->IsDelivered() && !ordered(*piece_, *passenger_)) wrongGiven_ = true;
    piece_ = nullptr;
    passenger_ = nullptr;
    quietUntil_ = world.time().time + kPauseSeconds;
}
