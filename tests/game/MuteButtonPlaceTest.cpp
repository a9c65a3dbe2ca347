// The mute button on the real HUD template: inside the screen and clear of every HUD item the
// player must see (level bar, task card, reaction text, tutorial, start button, rank badges,
// the panels' words and buttons) on portrait screens from 9:16 to 9:21.
#include "tests/game/GameTestKit.h"

#include <string>

#include "engine/ui/UiPlacement.h"

using namespace engine;

namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class MuteButtonPlaceTest : public GameTest {};

}  // namespace

TEST_F(MuteButtonPlaceTest, TheMuteButtonIsOnScreenAndClearOfEveryHudItemOnEveryPortraitShape) {
    level();
    Object& hud = place("hud");
    run(kStep);
    const char* items[] = {"LevelBar",
                           "Tasks",
                           "ActionText",
                           "FTUE",
                           "StartButtonGreen",
                           "Rank/Badge0",
                           "Rank/Badge4",
                           "FullscreenSuccess/Praise",
                           "FullscreenSuccess/Title",
                           "FullscreenSuccess/Continue",
                           "FullscreenFail/Title",
                           "FullscreenFail/Retry"};
    const Screen screens[] = {{1080, 1920}, {540, 960}, {390, 844}, {1080, 2520}};
    Object* mute = hud.findPath("MuteButton");
    ASSERT_TRUE(mute);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        world->screen() = screen;
        Rect button = UiPlacement::of(*mute)->screenRect();
        EXPECT_GE(button.x, 0);
        EXPECT_LE(button.x + button.width, screen.width);
        EXPECT_GE(button.y, 0);
        EXPECT_LE(button.y + button.height, screen.height);
        EXPECT_GE(button.width, screen.width * 0.1f) << "large enough for a thumb";
        for (const char* item : items) {
            Object* o = hud.findPath(item);
            ASSERT_TRUE(o) << item;
            EXPECT_FALSE(overlap(button, UiPlacement::of(*o)->screenRect())) << item;
        }
    }
}
