// HUD behaviour: start flow, panels, task card, rank badge, reaction text and tutorials.
#include "game/level/UIManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Canvas.h"
#include "game/level/LevelManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/HapticManager.h"
#include "game/shell/LevelNumber.h"

namespace Quorvane::Games::Managers {

namespace {

// Runs the screen side of a level from the start tap to the next scene load. onStart wires the
// buttons and lets the level kind open its tutorial, and TapToStart reports the start and sets the
// kind going. LevelManager's end sequences later call TaskController and then SuccesGame or
// FailGame, which report the result back to LevelManager. Tutorial progress is kept in the
// settings, so it outlasts the scene.
engine::Settings& settings() { return engine::Settings::current(); }
void store(const char* key) { settings().set(key, 1); }
// Only the key's presence counts; the 1 that `store` writes is not read here.
bool stored(const char* key) { return settings().has(key); }
void show(engine::Object* o, bool on) {
    if (o) o->setActive(on);
}
// Asks for the whole hierarchy, so a panel switched on below a hidden parent does not count as
// shown.
bool shown(engine::Object* o) { return o && o->activeInHierarchy(); }

}  // namespace

void UIManager::describe(engine::FieldVisitor& f) {
    // Five children, because RankBadgeIndex returns indexes up to 4.
    f("rank", rank, engine::withChildren(5), "the rank-badge holder: its children are the five badges");
    f("task", task, engine::required(), "the task-card holder");
    f("taskCard", taskCard, engine::required(),
      "the task card below `task`, with the level's title (set by the level scene) and its result marks");
    f("levelKind", levelKind, "the level kind of the scene: its tutorial and its entry");
    f("levelText", levelText, engine::required(), "the level label, \"LEVEL \" and the stored level");
    f("tapToStartBtn", tapToStartBtn, engine::required(), "the start button");
    f("fullscreenStartBtn", fullscreenStartBtn, engine::required(), "the start button covering the screen");
    f("successPanel", successPanel, engine::required(), "the panel of a won level");
    f("_succesText", _succesText, engine::required(), "the success panel's word of praise");
    f("tapToContinue", tapToContinue, engine::required(), "the success panel's button: the next level");
    f("failPanel", failPanel, engine::required(), "the panel of a lost level");
    f("_failReason", _failReason, engine::required(), "the fail panel's line saying why the level is lost");
    f("tapToRetryBtn", tapToRetryBtn, engine::required(), "the fail panel's button: the level again");
    f("_actionText", _actionText, engine::required(), "the reaction text of a served order");
    f("_ftue", _ftue, engine::required(), "the tutorial overlay; its children are the tutorial's steps");
    f.needs<engine::Canvas>();  // the HUD's parts are laid out, drawn and tapped through it
}

bool UIManager::call(std::string_view operation) {
    if (operation == "TapToStart") TapToStart();
    else if (operation == "TapToContinue")
        TapToContinue();
    else if (operation == "TapToRetry")
        TapToRetry();
    else
        return false;
    return true;
}

void UIManager::onStart() {
    engine::Object& self = object();
    if (levelText) levelText->setText("LEVEL " + std::to_string(LevelNumber::Stored()));
    // A level scene of the build list that sets no kind does not load (LevelScene); any other
    // scene that places the HUD hears of it here.
    if (!levelKind) engine::Log::error(self.path() + ": UIManager has no levelKind: the start tap sets nothing going");

    engine::Ref<UIManager> me = this;
    // Wraps a member function as a click handler that holds a Ref and tests it at each tap, before
    // the call.
    auto onTap = [me](void (UIManager::*operation)()) {
        return [me, operation] {
            if (me) (me.get()->*operation)();
        };
    };
    if (tapToContinue) tapToContinue->onClick.add(onTap(&UIManager::TapToContinue));
    if (tapToRetryBtn) tapToRetryBtn->onClick.add(onTap(&UIManager::TapToRetry));
    if (tapToStartBtn) tapToStartBtn->onClick.add(onTap(&UIManager::TapToStart));
    if (fullscreenStartBtn) fullscreenStartBtn->onClick.add(onTap(&UIManager::TapToStart));

    if (fullscreenStartBtn) show(&fullscreenStartBtn->object(), true);
    show(successPanel.get(), false);
    show(failPanel.get(), false);

    // Comes after the buttons and panels are set, so what the kind opens is not undone by the
    // defaults above.
    if (_ftue && levelKind) levelKind->OpenTutorial(*this);

    show(taskCard.get(), true);
    show(task.get(), true);
}

// Both start buttons lead here, and the flag is set first so that only one tap counts. The order
// matters to listeners: OnLevelStart runs first, then LevelManager's LevelStart event, and the
// kind begins last, with the buttons and the task card already hidden.
void UIManager::TapToStart() {
    if (isStarted) return;
    isStarted = true;
    HapticManager::Haptic(HapticType::LightImpact);
    if (OnLevelStart) OnLevelStart();
    if (tapToStartBtn) show(&tapToStartBtn->object(), false);
    if (fullscreenStartBtn) show(&fullscreenStartBtn->object(), false);
    LevelManager::StartLevel();
    show(taskCard.get(), false);
    show(task.get(), false);
    if (levelKind) levelKind->Begin();
}

// Serves winning and losing alike: after a win InitLevelComplete has already stored the next level
// number, after a loss the number is unchanged. The flag is not cleared here, so one HUD asks for
// one load.
void UIManager::TapToContinue() {
    if (isTyringLoadScene) return;
    isTyringLoadScene = true;
    HapticManager::Haptic(HapticType::LightImpact);
    if (GameManager* game = Singleton<GameManager>::Instance(*this)) game->LoadCurrentLevelScene();
}

void UIManager::TapToRetry() { TapToContinue(); }

void UIManager::SuccesGame() {
    if (isContinue) return;
    // The bound has to match the size of `_textArray`, as the draw is used as its index: 2 gives
    // "Awesome". Change both together.
    int i = engine::world().random().range(0, 6);
    if (_succesText) _succesText->setText(_textArray[static_cast<std::size_t>(i)]);
    show(successPanel.get(), true);
    // The trace tells what is really visible, while the result below is reported even if the panel
    // stays hidden.
    if (shown(successPanel.get()))
        engine::Trace::emit("panel", {{"name", "success"}, {"text", _textArray[static_cast<std::size_t>(i)]}});
    HapticManager::Haptic(HapticType::Success);
    LevelManager::InitLevelComplete(std::nullopt);
    // Keeps a second call from reporting the win again and moving the stored level on twice.
    isContinue = true;
}

void UIManager::FailGame() {
    if (isRetry) return;
    show(failPanel.get(), true);
    if (shown(failPanel.get())) {
        if (_failReason && !_failReason->text().empty())
            engine::Trace::emit("panel", {{"name", "fail"}, {"reason", _failReason->text()}});
        else
            engine::Trace::emit("panel", {{"name", "fail"}});
    }
    HapticManager::Haptic(HapticType::Failure);
    LevelManager::InitLevelFail(std::nullopt);
    isRetry = true;
}

void UIManager::SayWhyFailed(std::string_view reason) {
    if (_failReason) _failReason->setText(std::string(reason));
}

void UIManager::TaskController(int state) {
    show(task.get(), true);
    engine::Object* card = taskCard.get();
    show(card, true);
    // The marks sit in the first child of the card's second child: child 0 for a win, child 1 for
    // a loss. A card without that branch shows no mark, but the trace is still sent.
    engine::Object* holder = card && card->child(1) ? card->child(1)->child(0) : nullptr;
    if (holder) {
        // Both marks are hidden first, so one left from before cannot stand beside the new one.
        // State 1 then shows child 0, and -1 shows child 1.
        show(holder->child(0), false);
        show(holder->child(1), false);
        show(holder->child(state >= 1 ? 0 : 1), true);
    }
    engine::Trace::emit("task_mark", {{"state", state}});
}

void UIManager::TaskClosed() { show(task.get(), false); }

// Levels 4 and 5 give 0, 8 and 9 give 1, 12 and 13 give 3, and the rest, such as 6 or 20, give 4.
// The result is a child index of `rank`, so the order of the badges in the scene matters.
int UIManager::RankBadgeIndex(int level) {
    if (level > 16) return 4;
    if (level == 4 || level == 5) return 0;
    if (level == 8 || level == 9) return 1;
    if (level == 12 || level == 13) return 3;
    return 4;
}

void UIManager::RankUIOpen() {
    int badge = RankBadgeIndex(LevelNumber::Stored());
    // Other badges are not hidden here, so they must be inactive in the scene for one to show
    // alone.
    if (rank) show(rank->child(static_cast<std::size_t>(badge)), true);
    show(rank.get(), true);
    engine::Trace::emit("rank", {{"badge", badge}});
}

void UIManager::AnimationReaction(int state) {
    std::string text;
    // Of the draws 0 to 4, the values 2, 3 and 4 give "GREAT", three in five. The draw comes
    // before the check for a text object, so the random sequence runs on the same without one.
    if (state >= 1) text = engine::world().random().range(0, 5) > 1 ? "GREAT" : "THANKS";
    else
        text = "OOPS !";
    if (!_actionText) return;
    _actionText->setText(text);
    if (auto* animator = _actionText->object().getComponent<engine::Animator>()) animator->play("FirstScale");
}

void UIManager::OpenFtue() { show(_ftue.get(), true); }

void UIManager::CloseFtue(const Tutorial& tutorial) {
    // For such a tutorial a repeated close also leaves the overlay as it is.
    if (tutorial.closesOnlyOnce && stored(tutorial.done)) return;
    store(tutorial.done);
    // Steps that were not shown are stored too, so OpenFtueStep will not bring them up later.
    for (const char* key : tutorial.steps) store(key);
    show(_ftue.get(), false);
}

void UIManager::OpenFtueStep(const Tutorial& tutorial, int state) {
    engine::Object* ftue = _ftue.get();
    const std::vector<const char*>& keys = tutorial.steps;
    // An empty list must leave here, or size() - 1 would wrap to a huge index.
    if (!ftue || keys.empty()) return;
    std::size_t last = keys.size() - 1;
    // With three steps, states 0 and 1 stand for themselves, while 2, 7 and -1 all give step 2.
    std::size_t step = state >= 0 && static_cast<std::size_t>(state) < last ? static_cast<std::size_t>(state) : last;
    if (stored(keys[step])) return;
    // Only the step directly before is hidden: going from 0 straight to 2 hides child 1 and leaves
    // child 0 on. The overlay itself is not switched on here, so it must already be active for the
    // step to be seen.
    if (step > 0) show(ftue->child(step - 1), false);
    show(ftue->child(step), true);
    store(keys[step]);
}

}  // namespace Quorvane::Games::Managers
