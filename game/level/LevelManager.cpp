// Level reports, tallies and end sequences. Each sequence reaches the UI manager afresh at
// every step and reads no field of this component but its timings.
#include "game/level/LevelManager.h"

#include <vector>

#include "engine/core/Trace.h"
#include "engine/settings/Settings.h"
#include "game/level/CabinCrewController.h"
#include "game/level/PropCharacter.h"
#include "game/level/UIManager.h"
#include "game/shell/AnalyticsManager.h"
#include "game/shell/LevelNumber.h"
#include "game/shell/LevelTime.h"

namespace Quorvane::Games::Managers {

namespace {
// Counts the passengers' results and turns a decided level into its ending: the crew member
// reacts, then EndSequence marks the task card and opens the result panel. The panel leads back
// here, as UIManager's SuccesGame and FailGame call InitLevelComplete and InitLevelFail, and the
// win stores the next level number. Stage1Controller and Stage3Controller share the two tallies,
// while Level4Success and CabinFinishMove end a level without them.
int storedLevel() { return LevelNumber::Stored(); }
void show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void LevelManager::describe(engine::FieldVisitor& f) {
    f("characterTotalCount", characterTotalCount,
      "the number of passenger results that ends a boarding or tray-service level");
    f("touchInput", touchInput, "the touch input's root object; hiding it stops all dragging and selecting");
    f("confetti", confetti, "the confetti, shown on success");
    // Required because PlayerMove dereferences it unchecked, as the result methods do the crew
    // member; `touchInput` and `confetti` go through `show`, which skips an empty reference.
    f("levelKind", levelKind, engine::required(),
      "the level kind of the scene, which plugs its start, tutorial and end into the level flow");
    f("_cabinCrewController", _cabinCrewController, engine::required(),
      "the crew member, who reacts to the results and walks up after a wrong seat");
    f("successDelay", successDelay, LevelTime::rule(), "every passenger seated right: seconds to the done mark");
    f("finishDelay", finishDelay, LevelTime::rule(), "a tray service or the bins won: seconds to the done mark");
    f("failDelay", failDelay, LevelTime::rule(), "a tray service lost: seconds to the fail mark");
    f("finishFailDelay", finishFailDelay, LevelTime::rule(), "a bin left open: seconds to the fail mark");
    f("panelDelay", panelDelay, LevelTime::rule(), "seconds from the task card's mark to the result panel");
    f("reactionDelay", reactionDelay, LevelTime::rule(),
      "tray service: seconds from the last delivery to the reactions");
    f("rankDelay", rankDelay, LevelTime::rule(), "the bins won: seconds to the rank badge");
}

// Stage1Controller reaches its win only while this is true; a wrong seat clears it and nothing
// else here sets it again.
void LevelManager::onStart() { isLevelState = true; }

void LevelManager::StartLevel() {
    AnalyticsManager::LogLevelStartEvent(storedLevel());
    engine::Trace::emit("level_event", {{"name", "LevelStart"}});
    LevelStart.raise();
}

// The level is read once and the new number stored last, so a LevelComplete listener that reads
// the stored level still gets the one just finished.
void LevelManager::InitLevelComplete(std::optional<int> score) {
    int level = storedLevel();
    AnalyticsManager::LogLevelCompleteEvent(level, score);
    engine::Trace::emit("level_event", {{"name", "LevelComplete"}});
    LevelComplete.raise();
    engine::Settings::current().set("Level", LevelNumber::Next(level));
}

void LevelManager::InitLevelFail(std::optional<int> score) {
    AnalyticsManager::LogLevelFailEvent(storedLevel(), score);
    engine::Trace::emit("level_event", {{"name", "LevelFail"}});
    LevelFail.raise();
}

// Expects one call per passenger. With a total of 3, results 1, 1, 1 win on the third call, and by
// the default delays the mark follows after 1.5 s and the panel after 2.5 s. Results 1, 0, 1 fill
// the count but start no ending here.
void LevelManager::Stage1Controller(int value) {
    if (value >= 1) {
        trueCharacter += 1;
    } else {
        isLevelState = false;
        falseCharacter += 1;
    }
    if (AllJudged() && isLevelState) {
        show(confetti, true);
        _cabinCrewController->HappyAnimation();
        engine::startSequence(*this, EndSequence(OpenSuccuessPanel()));
    }
}

void LevelManager::CabinCrewMove() { _cabinCrewController->Move(); }

void LevelManager::Stage3Controller(int value) {
    if (value >= 1) trueCharacter += 1;
    else
        falseCharacter += 1;
    // A wrong delivery does not end the level early: the verdict waits for the last result.
    if (AllJudged()) {
        show(touchInput, false);
        CharacterAnimation();
    }
}

// One wrong result is enough to lose: tallies of 3 right and 1 wrong pass -1. The verdict is fixed
// here, before PlayerMove's wait.
void LevelManager::CharacterAnimation() { engine::startSequence(*this, PlayerMove(falseCharacter <= 0 ? 1 : -1)); }

engine::Sequence LevelManager::PlayerMove(int state) {
    co_await engine::waitSeconds(reactionDelay);
    if (state >= 1) {
        show(confetti, true);
        levelKind->ReactToWin();
        _cabinCrewController->Level3Success();
        engine::startSequence(*this, EndSequence(OpenFinishPanel()));
    } else {
        levelKind->ReactToLoss();
        _cabinCrewController->Level3Fail();
        engine::startSequence(*this, EndSequence(OpenFailPanel()));
    }
}

void LevelManager::Level4Success() {
    show(touchInput, false);
    show(confetti, true);
    std::vector<::PropCharacter*> bystanders;
    engine::world().findAll(bystanders);
    for (PropCharacter* p : bystanders) p->Succes();
    engine::startSequence(*this, EndSequence(OpenFinishPanel()));
    // The badge has to open before the panel, since RankUIOpen picks it by the stored level and
    // SuccesGame moves that on. The defaults keep this order: 3.5 s against 3.5 + 1 = 4.5 s.
    engine::startSequence(*this, RankOpen());
    _cabinCrewController->Level3Success();
}

void LevelManager::CabinFinishMove() {
    show(touchInput, false);
    _cabinCrewController->Level3Fail();
    engine::startSequence(*this, EndSequence(FinishPanel()));
}

engine::Sequence LevelManager::EndSequence(Ending ending) {
    co_await engine::waitSeconds(ending.delay);
    UIManager* hud = UIManager::Instance(*this);
    if (!hud) co_return;
    hud->TaskController(ending.won ? 1 : -1);
    co_await engine::waitSeconds(panelDelay);
    // Fetched again because the HUD may have gone during the wait. Leaving here opens no panel, so
    // no result is reported and the stored level stays.
    hud = UIManager::Instance(*this);
    if (!hud) co_return;
    if (ending.won) {
        hud->TaskClosed();
        hud->SuccesGame();
    } else {
        hud->FailGame();
    }
}

engine::Sequence LevelManager::RankOpen() {
    co_await engine::waitSeconds(rankDelay);
    if (UIManager* hud = UIManager::Instance(*this)) hud->RankUIOpen();
}

}  // namespace Quorvane::Games::Managers
