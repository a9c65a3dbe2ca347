// The level's screen layer: level label, start buttons, task card with its mark, success and
// fail panels (the fail panel's "Reason" line says why, when a loss needs saying), reaction
// text, rank badge and the first-time tutorial overlays. Its four flags absorb repeated taps
// and repeated panel requests. The level kind's tutorial and entry are the scene's `LevelKind`,
// set in `levelKind`; the task card's title is the level scene's.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/LevelKind.h"
#include "game/shell/Singleton.h"

namespace Quorvane::Games::Managers {

class UIManager : public Singleton<UIManager> {
    ENGINE_COMPONENT(UIManager)
public:
    engine::Callback<void()> OnLevelStart;
    engine::Ref<engine::Object> rank;
    engine::Ref<engine::Object> task;
    engine::Ref<engine::Object> taskCard;
    engine::Ref<LevelKind> levelKind;

    void describe(engine::FieldVisitor& f) override;
    bool call(std::string_view operation) override;

    void TapToStart();
    void TapToContinue();
    void TapToRetry();
    void SuccesGame();
    void FailGame();
    // One short line on the fail panel saying why the level is lost, for a loss that the
    // result alone would leave unexplained; set before FailGame.
    void SayWhyFailed(std::string_view reason);
    void TaskController(int state);
    void TaskClosed();
    void RankUIOpen();
    void AnimationReaction(int state);
    void OpenFtue();

    // A level kind's first-time tutorial on the overlay "FTUE": the key stored once it is done,
    // and the keys of its steps (the overlay's children, shown one after another), each stored
    // when shown. Each kind holds its own.
    struct Tutorial {
        const char* done;
        std::vector<const char*> steps;
        bool closesOnlyOnce;  // false: closing again stores again (its callers test `done` first)
    };
    // Shows step `state` of the tutorial, once per installation; a number past the steps
    // before the last means the last.
    void OpenFtueStep(const Tutorial& tutorial, int state);
    // Stores the tutorial's keys and hides the overlay.
    void CloseFtue(const Tutorial& tutorial);

    // The badge shown for stored level `level`.
    static int RankBadgeIndex(int level);

    bool isStarted = false;
    bool isContinue = false;
    bool isRetry = false;
    bool isTyringLoadScene = false;

    // What the player sees of the start and the ending, for the bot that reads the screen.
    engine::Object* StartButton() const { return tapToStartBtn ? &tapToStartBtn->object() : nullptr; }
    engine::Object* SuccessPanel() const { return successPanel.get(); }
    engine::Object* FailPanel() const { return failPanel.get(); }

protected:
    void onStart() override;

private:
    engine::Ref<engine::Button> tapToStartBtn;
    engine::Ref<engine::Button> tapToRetryBtn;
    engine::Ref<engine::Button> tapToContinue;
    engine::Ref<engine::Object> successPanel;
    engine::Ref<engine::Button> fullscreenStartBtn;
    engine::Ref<engine::Object> failPanel;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> _actionText;
    const std::array<std::string, 6> _textArray{"Wonderful",  "Amazing",   "Awesome",
                                                "Incredible", "Marvelous", "Stunning"};
    engine::Ref<engine::Object> _ftue;
    engine::Ref<engine::Text> _succesText;
    engine::Ref<engine::Text> _failReason;
};

}  // namespace Quorvane::Games::Managers
