// A bot that plays like a person: it looks at what the screen shows (buttons, panels, the pass
// in the attendant's hands, the seat labels) and acts only through the pointer, tapping with a
// short pause between taps. Set to win it plays right; set to lose it makes one wrong choice.
#pragma once

#include <optional>

#include "engine/core/World.h"
#include "game/autoplay/BinsPlay.h"
#include "game/autoplay/MealPlay.h"
#include "game/autoplay/TrayPlay.h"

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
    void playBoarding(engine::World& world);
    void playTray(engine::World& world);

    bool win_;
    bool releasePending_ = false;
    double quietUntil_ = 0;
    bool gateWasOpen_ = false;
    bool choiceDone_ = false;
    BinsPlay bins_{win_};
    MealPlay meal_{win_};
    TrayPlay tray_{win_};
    BinsPlay trayBins_{true};  // a losing tray play still shuts the open bin: its one mistake is the food
};
