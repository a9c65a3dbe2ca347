// A bot that plays like a person: it looks at what the screen shows (buttons, panels, the pass
// in the attendant's hands, the seat labels) and acts only through the pointer, tapping with a
// short pause between taps. Set to win it plays right; set to lose it makes one wrong choice in
// every level it plays, a retry of a lost level included.
#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/autoplay/BinsPlay.h"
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

    // How long the bot waits after one tap before the next.
    static constexpr double kPauseBetweenTaps = 0.35;

private:
    void tap(engine::World& world, engine::Vec2 at);
    bool tapObject(engine::World& world, engine::Object* target);
    void play(engine::World& world, Quorvane::Games::LevelKind* kind);
    void playBoarding(engine::World& world);
    void playTray(engine::World& world);

    // What the bot knows of the level in play, begun afresh with each level scene (a retry too).
    struct LevelPlay {
        explicit LevelPlay(bool win) : bins(win), meal(win), tray(win) {}
        bool gateWasOpen = false;
        bool choiceDone = false;
        BinsPlay bins;
        MealPlay meal;
        TrayPlay tray;
        BinsPlay trayBins{true};  // a losing tray play still shuts the open bin: its one mistake is the food
    };

    bool win_;
    bool releasePending_ = false;
    double quietUntil_ = 0;
    engine::Ref<Quorvane::Games::Managers::UIManager> playing_;  // the HUD of the level scene in play
    LevelPlay level_{win_};
};
