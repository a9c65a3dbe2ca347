// Choosing a passenger and a piece, and the straight drag from the piece to the passenger.
#include "game/autoplay/TrayPlay.h"

#include <limits>
#include <optional>

#include "engine/input/TouchInputRoot.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/view/Camera.h"
#include "game/tray/CharacterFood.h"
#include "game/tray/FoodObjects.h"
#include "game/tray/RowWalk.h"

namespace {

constexpr float kSettledLook = 0.02f;  // about a degree off the usual view

bool onScreen(engine::World& world, engine::Vec3 p) {
    const engine::Screen& screen = world.screen();
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < screen.width && p.y < screen.height;
}

bool ordered(const FoodObjects& piece, const CharacterFood& passenger) {
    return piece.foodType == passenger.foodType && piece.foodId == passenger.foodTypeId;
}

// A point on the screen where a press picks `piece` up: its middle, or else its top, for a
// piece that stands half behind a taller one.
std::optional<engine::Vec2> pointOn(engine::World& world, engine::Camera& camera, FoodObjects& piece) {
    auto* box = piece.object().findInSubtree<engine::Collider>();
    if (!box) return std::nullopt;
    auto* root = world.findFirst<engine::TouchInputRoot>();
    std::uint32_t mask = root ? root->layerMask() : engine::Physics::kAllLayers;
    engine::Bounds bounds = box->bounds();
    for (float up : {0.0f, 0.6f, 0.9f}) {
        engine::Vec3 p = camera.worldToScreenPoint(bounds.center + engine::Vec3{0, bounds.extents.y * up, 0});
        if (!onScreen(world, p)) continue;
        engine::Vec2 at{p.x, p.y};
        auto hit = engine::Physics::raycast(camera.screenPointToRay(at), std::numeric_limits<float>::infinity(), mask);
        if (hit && hit->object->findInAncestors<FoodObjects>() == &piece) return at;
    }
    return std::nullopt;
}

engine::Object* targetOf(const CharacterFood& passenger) { return passenger.object().findChild("Target"); }

}  // namespace

void TrayPlay::beforeFrame(engine::World& world, engine::PointerState& pointer) {
    if (piece_) {
        followDrag(world, pointer);
        return;
    }
    if (world.time().time < quietUntil_ || !viewSettled()) return;
    auto* walk = world.findFirst<RowWalk>();
    if (!walk) return;
    if (walk->isMoving) {
        note_.note("serve the next row", nullptr, nullptr, "the attendant is still walking");
        return;
    }
    startDrag(world, pointer);
}

// After a delivery the view turns after the piece and eases back; a player waits for it to
// face down the aisle again, as it did when the level began, before aiming at the next passenger.
bool TrayPlay::viewSettled() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vec3 look = camera->transform().forward();
    if (!restLookKnown_) {
        restLook_ = look;
        restLookKnown_ = true;
    }
    return (look - restLook_).lengthSquared() < kSettledLook * kSettledLook;
}

bool TrayPlay::dragging() const { return static_cast<bool>(piece_); }

// The piece the bot means to hand `passenger`: the one ordered, or for its one mistake a piece
// nobody ordered, so that every other passenger can still be served.
bool TrayPlay::suits(const FoodObjects& piece, const CharacterFood& passenger) const {
    if (piece.IsDelivered() || !piece.object().getComponent<engine::Selectable>()->enabled()) return false;
    if (win_ || wrongGiven_) return ordered(piece, passenger);
    for (CharacterFood* other : passengers_)
        if (ordered(piece, *other)) return false;
    return true;
}

void TrayPlay::startDrag(engine::World& world, engine::PointerState& pointer) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Remembered by the world until the objects change, so a look every frame walks no scene.
    passengers_ = world.findAllRemembered<CharacterFood>();
    pieces_ = world.findAllRemembered<FoodObjects>();
    // What stands in the way of the first passenger waiting, if none can be served.
    bool noted = false;
    auto stuck = [&](engine::Object* piece, engine::Object* to, const char* because) {
        if (!noted) note_.note("deliver", piece, to, because);
        noted = true;
    };
    for (CharacterFood* passenger : passengers_) {
        engine::Object* target = targetOf(*passenger);
        if (!passenger->IsOrderShown()) continue;
        if (!target) {
            stuck(nullptr, &passenger->object(), "the passenger has no Target to drop on");
            continue;
        }
        engine::Vec3 to = camera->worldToScreenPoint(target->transform().position());
        if (!onScreen(world, to)) {
            stuck(nullptr, target, "it shows outside the screen");
            continue;
        }
        bool suited = false;
        for (FoodObjects* piece : pieces_) {
            if (!suits(*piece, *passenger)) continue;
            suited = true;
            std::optional<engine::Vec2> at = pointOn(world, *camera, *piece);
            if (!at) {
                stuck(&piece->object(), target, "no press on the screen picks the piece up");
                continue;
            }
            path_ = {*at, world.time().time, kDragSeconds};
            to_ = {to.x, to.y};
            pointer.mousePress(*at);
            piece_ = piece;
            arrived_ = false;
            passenger_ = passenger;
            return;
        }
        if (!suited) stuck(nullptr, target, "no piece left on the tray suits the order");
    }
    if (!noted) note_.note("deliver", nullptr, nullptr, "no passenger's order shows");
}

// The finger slides at an even pace to the point it aimed at when it pressed, and lifts there.
void TrayPlay::followDrag(engine::World& world, engine::PointerState& pointer) {
    double now = world.time().time;
    if (!path_.arrived(now)) {
        pointer.mouseMove(path_.at(now, to_));
        return;
    }
    if (!arrived_) {
        pointer.mouseMove(to_);
        arrived_ = true;
        return;
    }
    pointer.mouseRelease();
    if (piece_->IsDelivered()) note_.clear();
    else
        note_.note("deliver", &piece_->object(), passenger_ ? targetOf(*passenger_) : nullptr, "the drop was refused",
                   /*counted*/ true);
    if (piece_->IsDelivered() && passenger_ && !ordered(*piece_, *passenger_)) wrongGiven_ = true;
    piece_ = nullptr;
    passenger_ = nullptr;
    quietUntil_ = world.time().time + kPauseSeconds;
}
