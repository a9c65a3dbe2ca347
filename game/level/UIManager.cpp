// HUD behaviour: start flow, panels, task card, rank badge, reaction text and tutorials.
#include "game/level/UIManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/settings/Settings.h"
#include "game/level/LevelManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/HapticManager.h"
#include "game/shell/LevelNumber.h"

namespace Quorvane::Games::Managers {

namespace {

engine::Settings& settings() { return engine::Settings::current(); }
void store(const char* key) { settings().set(key, 1); }
bool stored(const char* key) { return settings().has(key); }
void show(engine::Object* o, bool on) {
    if (o) o->setActive(on);
}
template <class T>
T* firstIn(engine::Object* o) {
    return o ? o->findInSubtree<T>(/*includeInactive*/ true) : nullptr;
}

}  // namespace

void UIManager::describe(engine::FieldVisitor& f) {
    f("levelId", levelId, "the level kind, 0 to 3: boarding, meal ordering, tray service, overhead bins");
    f("rank", rank, "the rank badges' holder, with five badge children");
    f("task", task, "the task cards' holder; child i is the card of level kind i");
    f("levelKind", levelKind, "the level kind of the scene: its tutorial and its entry");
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

// The tutorials of the four level kinds, by the number CloseFtue is given (the kind + 1).
namespace {
const std::array<UIManager::Tutorial, 4>& tutorials() {
    static const std::array<UIManager::Tutorial, 4> all{{
        {"FTUE1", {}, false},
        {"FTUE2", {"FTUE2_1", "FTUE2_2", "FTUE2_3"}, true},
        {"FTUE3", {"FTUE3_1", "FTUE3_2"}, true},
        {"FTUE4", {}, true},
    }};
    return all;
}
}  // namespace

void UIManager::onStart() {
    tutorials();  // the table is made before play, not with the first tap
    engine::Object& self = object();
    levelText = firstIn<engine::Text>(self.findChild("LevelBar"));
    tapToStartBtn = firstIn<engine::Button>(self.findChild("StartButtonGreen"));
    failPanel = self.findChild("FullscreenFail");
    tapToRetryBtn = firstIn<engine::Button>(failPanel.get());
    if (engine::Object* reason = failPanel ? failPanel->findChild("Reason") : nullptr)
        _failReason = reason->getComponent<engine::Text>();
    successPanel = self.findChild("FullscreenSuccess");
    tapToContinue = firstIn<engine::Button>(successPanel.get());
    fullscreenStartBtn = firstIn<engine::Button>(self.findChild("FullscreenButton"));

    if (levelText) levelText->setText("LEVEL " + std::to_string(LevelNumber::Stored()));
    // Not a load rule, since the HUD template is also built on its own: a level scene that
    // forgets to set its kind hears of it here.
    if (!levelKind) engine::Log::error(self.path() + ": UIManager has no levelKind: the start tap sets nothing going");

    engine::Ref<UIManager> me = this;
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

    if (engine::Object* action = self.findChild("ActionText")) _actionText = action->getComponent<engine::Text>();
    if (engine::Object* ftue = self.findChild("FTUE")) {
        _ftue = ftue;
        if (levelKind) levelKind->OpenTutorial(*this);
    }
    if (successPanel && successPanel->child(0)) _succesText = successPanel->child(0)->getComponent<engine::Text>();

    show(TaskCard(), true);
    show(task.get(), true);
}

engine::Object* UIManager::TaskCard() const { return task ? task->child(static_cast<std::size_t>(levelId)) : nullptr; }

void UIManager::TapToStart() {
    if (isStarted) return;
    isStarted = true;
    HapticManager::Haptic(HapticType::LightImpact);
    if (OnLevelStart) OnLevelStart();
    if (tapToStartBtn) show(&tapToStartBtn->object(), false);
    if (fullscreenStartBtn) show(&fullscreenStartBtn->object(), false);
    LevelManager::StartLevel();
    show(TaskCard(), false);
    show(task.get(), false);
    if (levelKind) levelKind->Begin();
}

void UIManager::TapToContinue() {
    if (isTyringLoadScene) return;
    isTyringLoadScene = true;
    HapticManager::Haptic(HapticType::LightImpact);
    if (GameManager* game = Singleton<GameManager>::Instance(*this)) game->LoadCurrentLevelScene();
}

void UIManager::TapToRetry() { TapToContinue(); }

void UIManager::SuccesGame() {
    if (isContinue) return;
    int i = engine::world().random().range(0, 6);
    if (_succesText) _succesText->setText(_textArray[static_cast<std::size_t>(i)]);
    show(successPanel.get(), true);
    engine::Trace::emit("panel", {{"name", "success"}, {"text", _textArray[static_cast<std::size_t>(i)]}});
    HapticManager::Haptic(HapticType::Success);
    LevelManager::InitLevelComplete(std::nullopt);
    isContinue = true;
}

void UIManager::FailGame() {
    if (isRetry) return;
    show(failPanel.get(), true);
    if (_failReason && !_failReason->text().empty())
        engine::Trace::emit("panel", {{"name", "fail"}, {"reason", _failReason->text()}});
    else
        engine::Trace::emit("panel", {{"name", "fail"}});
    HapticManager::Haptic(HapticType::Failure);
    LevelManager::InitLevelFail(std::nullopt);
    isRetry = true;
}

void UIManager::SayWhyFailed(std::string_view reason) {
    if (_failReason) _failReason->setText(std::string(reason));
}

void UIManager::TaskController(int state) {
    show(task.get(), true);
    engine::Object* card = TaskCard();
    show(card, true);
    engine::Object* holder = card && card->child(1) ? card->child(1)->child(0) : nullptr;
    if (holder) {
        show(holder->child(0), false);
        show(holder->child(1), false);
        show(holder->child(state >= 1 ? 0 : 1), true);
    }
    engine::Trace::emit("task_mark", {{"state", state}});
}

void UIManager::TaskClosed() { show(task.get(), false); }

int UIManager::RankBadgeIndex(int level) {
    if (level > 16) return 4;
    if (level == 4 || level == 5) return 0;
    if (level == 8 || level == 9) return 1;
    if (level == 12 || level == 13) return 3;
    return 4;
}

void UIManager::RankUIOpen() {
    int badge = RankBadgeIndex(LevelNumber::Stored());
    if (rank) show(rank->child(static_cast<std::size_t>(badge)), true);
    show(rank.get(), true);
    engine::Trace::emit("rank", {{"badge", badge}});
}

void UIManager::AnimationReaction(int state) {
    std::string text;
    if (state >= 1) text = engine::world().random().range(0, 5) > 1 ? "GREAT" : "THANKS";
    else
        text = "OOPS !";
    if (!_actionText) return;
    _actionText->setText(text);
    if (auto* animator = _actionText->object().getComponent<engine::Animator>()) animator->play("FirstScale");
}

void UIManager::OpenFtue() { show(_ftue.get(), true); }

void UIManager::CloseFtue(int level) {
    if (level < 1 || level > static_cast<int>(tutorials().size())) return;
    CloseTutorial(tutorials()[static_cast<std::size_t>(level - 1)]);
}

void UIManager::OpenLevel2Ftue(int state) { OpenTutorialStep(tutorials()[1], state); }

void UIManager::OpenLevel3Ftue(int state) { OpenTutorialStep(tutorials()[2], state); }

void UIManager::CloseTutorial(const Tutorial& tutorial) {
    if (tutorial.closesOnlyOnce && stored(tutorial.done)) return;
    store(tutorial.done);
    for (const char* key : tutorial.steps) store(key);
    show(_ftue.get(), false);
}

void UIManager::OpenTutorialStep(const Tutorial& tutorial, int state) {
    engine::Object* ftue = _ftue.get();
    const std::vector<const char*>& keys = tutorial.steps;
    if (!ftue || keys.empty()) return;
    std::size_t last = keys.size() - 1;
    std::size_t step = state >= 0 && static_cast<std::size_t>(state) < last ? static_cast<std::size_t>(state) : last;
    if (stored(keys[step])) return;
    if (step > 0) show(ftue->child(step - 1), false);
    show(ftue->child(step), true);
    store(keys[step]);
}

}  // namespace Quorvane::Games::Managers
