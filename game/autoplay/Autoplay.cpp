// The bot's reading of the screen and its taps, level kind by level kind.
#include "game/autoplay/Autoplay.h"

#include <string>
#include <vector>

#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "engine/look/SceneFade.h"
#include "engine/physics/Physics.h"
#include "engine/view/Camera.h"
#include "engine/view/ScreenPoint.h"
#include "game/bins/BinsKind.h"
#include "game/boarding/BoardingKind.h"
#include "game/boarding/InputManager.h"
#include "game/boarding/TargetArmChair.h"
#include "game/boarding/TicketManager.h"
#include "game/boarding/TicketTextManager.h"
#include "game/level/UIManager.h"
#include "game/meal/MealKind.h"
#include "game/shell/LevelNumber.h"
#include "game/tray/TrayKind.h"

using Quorvane::Games::Managers::UIManager;

namespace {

// Drives the bot once per frame: beforeFrame finishes a pending tap, waits out the pause and the
// fade, then deals with result panels, the start button and finally the level itself, in that
// order. Boarding is played here, while the meal, tray and bins levels go to their own play
// objects inside level_. That state is rebuilt whenever a different HUD instance appears, so
// nothing learned in one level leaks into the next. Failed attempts are kept as notes, which
// unfinishedLevel turns into words when a run stops early.
bool visible(engine::Object* o) { return o && o->activeInHierarchy(); }

engine::Object* buttonIn(engine::Object* panel) {
    if (!panel) return nullptr;
    auto* button = panel->findInSubtree<engine::Button>();
    return button ? &button->object() : nullptr;
}

// A point on the screen where the tap ray meets `seat` before anything else, if there is one:
// a seat outside the view cannot be tapped.
std::optional<engine::Vec2> pointHitting(engine::World& world, engine::Object& seat) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Screen& screen = world.screen();
    // Five heights above the seat's origin are tried in this order, and the first whose ray meets
    // the seat wins. For a seat at y = 2 the aim goes to 2.9, 2.6, 3.2, 2.3 and then 2.0, so a
    // neighbour covering one spot does not rule the seat out.
    for (float height : {0.9f, 0.6f, 1.2f, 0.3f, 0.0f}) {
        engine::Vec3 p = camera->worldToScreenPoint(seat.transform().position() + engine::Vec3{0, height, 0});
        bool onScreen = p.x >= 0 && p.x < static_cast<float>(screen.width) && p.y >= 0 &&
                        p.y < static_cast<float>(screen.height);
        if (p.z <= 0 || !onScreen) continue;
        engine::Vec2 at{p.x, p.y};
        auto hit = engine::Physics::raycast(camera->screenPointToRay(at));
        // A hit on a child of the seat counts too, since the collider may sit on a part below it.
        if (hit && (hit->object == &seat || hit->object->isDescendantOf(seat))) return at;
    }
    return std::nullopt;
}

}  // namespace

// Only the press happens here; the release follows on the next beforeFrame. A tap at 10.00 s is
// released one frame later, and the bot looks again from 10.35 s.
void Autoplay::tap(engine::World& world, engine::Vec2 at) {
    world.pointer().mousePress(at);
    releasePending_ = true;
    quietUntil_ = world.time().time + kPauseBetweenTaps;
}

// True means the press was sent, not that the target reacted to it. A null or inactive target, or
// one without a screen point, gives false and leaves the pointer alone.
bool Autoplay::tapObject(engine::World& world, engine::Object* target) {
    if (!visible(target)) return false;
    auto at = engine::screenPointOf(*target);
    if (!at) return false;
    tap(world, *at);
    return true;
}

void Autoplay::beforeFrame(engine::World& world) {
    // The release comes before the pause check; the other way round, the press would be held for
    // the whole pause and no longer be a tap.
    if (releasePending_) {
        world.pointer().mouseRelease();
        releasePending_ = false;
        return;
    }
    if (world.time().time < quietUntil_) return;
    // Like a player, the bot reads nothing until the scene has come up out of black.
    if (engine::SceneFade::alpha(world) > 0) return;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // A retry brings a new HUD object as well, so a losing bot gets its mistake back.
    // beforeTheEnd_ stays outside LevelPlay and survives this reset.
    if (playing_.get() != ui) {
        playing_ = ui;
        level_ = LevelPlay(win_);
        level_.number = Quorvane::Games::LevelNumber::Stored();
    }
    engine::Object* success = ui->SuccessPanel();
    engine::Object* fail = ui->FailPanel();
    bool ended = ui->isContinue || ui->isRetry;
    if (visible(success) || visible(fail)) {
        engine::Object* panel = visible(success) ? success : fail;
        if (!ended)
            beforeTheEnd_.note("get past a result panel", nullptr, nullptr,
                               "one showed before its level had ended, and its button was tapped", /*counted*/ true);
        // While the panel stays up the tap is repeated after each pause, until the HUD reports
        // that a scene load is under way.
        if (!ui->isTyringLoadScene) tapObject(world, buttonIn(panel));
        return;
    }
    if (ended)
        level_.note.note("see the result panel", ui->isContinue ? success : fail, nullptr,
                         "the level has ended but it does not show");
    if (!ui->isStarted) {
        if (!tapObject(world, ui->StartButton()))
            level_.note.note("tap the start button", ui->StartButton(), nullptr, "it does not show on the screen");
        return;
    }
    if (!level_.startedAt) {
        level_.startedAt = world.time().time;
        level_.note.clear();
    }
    if (!ui->levelKind) level_.note.note("play the level", nullptr, nullptr, "its HUD names no level kind");
    play(world, ui->levelKind.get());
}

// The play of the scene's level kind; a kind the bot does not know is left at its start.
void Autoplay::play(engine::World& world, Quorvane::Games::LevelKind* kind) {
    // A null kind fails each of these casts, so a HUD without a level kind gets no play.
    if (dynamic_cast<BoardingKind*>(kind)) playBoarding(world);
    else if (dynamic_cast<MealKind*>(kind))
        level_.meal.step(world);
    else if (dynamic_cast<TrayKind*>(kind))
        playTray(world);
    else if (dynamic_cast<BinsKind*>(kind))
        if (auto at = level_.bins.nextTap(world)) tap(world, *at);
}

// Between two drags the bot shuts a bin that stands open before the attendant reaches its row.
void Autoplay::playTray(engine::World& world) {
    // There is one pointer, so a bin is tapped only while no piece is held; a press in mid-drag
    // would disturb the drag.
    if (!level_.tray.dragging()) {
        if (auto at = level_.trayBins.nextTap(world)) {
            tap(world, *at);
            return;
        }
    }
    level_.tray.beforeFrame(world, world.pointer());
}

void Autoplay::playBoarding(engine::World& world) {
    InputManager* input = InputManager::Instance();
    if (!input) return;
    bool open = input->isActive;
    // The change from closed to open allows one new choice. After the tap choiceDone holds the bot
    // back while the gate is still open, so it does not pick a second seat for the same pass.
    if (open && !level_.gateWasOpen) level_.choiceDone = false;
    level_.gateWasOpen = open;
    if (!open)
        level_.note.note("seat the next passenger", nullptr, nullptr, "no pass is held out to choose a seat for");
    if (!open || level_.choiceDone) return;

    auto* pass = world.findFirst<TicketTextManager>();
    TicketManager* labels = TicketManager::Instance();
    if (!pass || !pass->numberMesh || !labels) return;
    const std::string& wanted = pass->numberMesh->text();

    std::vector<TargetArmChair*> seats;
    world.findAll(seats);
    bool hidden = false;  // a seat the bot wants shows nowhere it can tap
    for (TargetArmChair* seat : seats) {
        if (seat->object().layer() == 0) continue;  // already taken
        auto id = static_cast<std::size_t>(seat->ticketId);
        // The seat's id indexes the label list. With ticketId 3 and the pass reading "12A", the
        // seat is right only if _tickets[3] is "12A". An id past the end counts as a wrong seat,
        // and so does a negative one, which the cast turns into a huge number.
        bool right = id < labels->_tickets.size() && labels->_tickets[id] == wanted;
        if (right != win_) continue;
        if (auto at = pointHitting(world, seat->object())) {
            tap(world, *at);
            level_.choiceDone = true;
            level_.note.clear();
            return;
        }
        if (!hidden) level_.note.note("tap the seat", &seat->object(), nullptr, "no tap on the screen meets it first");
        hidden = true;
    }
    if (!hidden)
        level_.note.note("seat the next passenger", nullptr, nullptr, "no free seat matches the pass held out");
}

// The note of the play in hand: a kind's own, once the level is going.
const BotNote& Autoplay::note() const {
    UIManager* ui = playing_.get();
    bool going = ui && ui->isStarted && !ui->isContinue && !ui->isRetry;
    Quorvane::Games::LevelKind* kind = going ? ui->levelKind.get() : nullptr;
    if (dynamic_cast<MealKind*>(kind)) return level_.meal.note();
    // The drag's note goes first, and the bins are reported only when the drag has nothing to
    // tell.
    if (dynamic_cast<TrayKind*>(kind)) return level_.tray.note().empty() ? level_.trayBins.note() : level_.tray.note();
    if (dynamic_cast<BinsKind*>(kind)) return level_.bins.note();
    return level_.note;
}

std::string Autoplay::unfinishedLevel(engine::World& world) const {
    using engine::NumberText;
    engine::Scene* scene = world.activeScene();
    int number = playing_ ? level_.number : Quorvane::Games::LevelNumber::Stored();
    std::string out = "level " + std::to_string(number) + " (scene " + (scene ? scene->name() : std::string("none")) +
                      ")";
    if (level_.startedAt)
        out += " played " + NumberText::fixed(world.time().time - *level_.startedAt, 2) + " s with no result panel";
    else
        out += " never started";
    // The current level's note wins; the one about early result panels, which may stem from an
    // earlier try, is used only when that is empty.
    const BotNote& why = !note().empty() ? note() : beforeTheEnd_;
    if (!why.empty()) return out + "; the bot " + why.text();
    return out + (playing_ ? "; the bot saw nothing it could do" : "; the bot never saw the level's HUD");
}
