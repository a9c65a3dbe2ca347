// A bot that plays like a person: it looks at what the screen shows (buttons, panels, the pass
// in the attendant's hands, the seat labels) and acts only through the pointer, tapping with a
// short pause between taps. Set to win it plays right; set to lose it makes one wrong choice in
// every level it plays, a retry of a lost level included.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/autoplay/BinsPlay.h"
#include "game/autoplay/BotNote.h"
#include "game/autoplay/MealPlay.h"
#include "game/autoplay/TrayPlay.h"

namespace Quorvane::Games {
class LevelKind;
namespace Managers {
class UIManager;
}
}  // namespace Quorvane::Games

class Autoplay {
public:
    explicit Autoplay(bool win) : win_(win) {}

    // Looks and, when it is time to act, presses or releases the pointer for the next frame.
    void beforeFrame(engine::World& world);

    // For a run that ends before the level in play shows its result: which level and scene,
    // how long it was played, and what the bot was last trying to do and why it could not.
    std::string unfinishedLevel(engine::World& world) const;

    // How long the bot waits after one tap before the next.
    static constexpr double kPauseBetweenTaps = 0.35;

private:
    void tap(engine::World& world, engine::Vec2 at);
    bool tapObject(engine::World& world, engine::Object* target);
    void play(engine::World& world, Quorvane::Games::LevelKind* kind);
    void playBoarding(engine::World& world);
    void playTray(engine::World& world);
    const BotNote& note() const;

    // What the bot knows of the level in play, begun afresh with each level scene (a retry too).
    struct LevelPlay {
        explicit LevelPlay(bool win) : bins(win), meal(win), tray(win) {}
        bool gateWasOpen = false;
        bool choiceDone = false;
        int number = 0;                   // the stored level when the bot first saw its HUD
        std::optional<double> startedAt;  // when the bot first saw the level going
        BotNote note;                     // the start, and the boarding's choices
        BinsPlay bins;
        MealPlay meal;
        TrayPlay tray;
        BinsPlay trayBins{true};  // a losing tray play still shuts the open bin: its one mistake is the food
    };

    bool win_;
    bool releasePending_ = false;
    double quietUntil_ = 0;
    engine::Ref<Quorvane::Games::Managers::UIManager> playing_;  // the HUD of the level scene in play
    BotNote beforeTheEnd_;  // a result panel that showed before its level ended, over retries too
    LevelPlay level_{win_};
};
