// The real HUD template laid out on the phone shapes a player holds: everything a level shows
// lies inside the screen's safe area, the task card and the rank badge sit clear of the level
// pill, of each other and of the success panel's lines, and in the meal level of its counter.
#include "tests/game/GameTestKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/level/UIManager.h"

using namespace engine;
using Quorvane::Games::Managers::UIManager;

namespace {

struct PhoneShape {
    const char* name;
    Screen screen;
};

const PhoneShape kShapes[] = {
    {"540x960 (9:16)", {540, 960}}, {"390x844", {780, 1688}}, {"360x800", {360, 800}},
    {"412x915", {412, 915}},        {"9:21", {1080, 2520}},   {"notch and home bar", {1170, 2532, {0, 0, 141, 102}}},
};

// What the HUD shows at some moment of a level: the level pill, the task card with its mark,
// the rank badge, the start buttons and a tutorial overlay.
const char* const kShown[] = {"LevelBar",
                              "MuteButton",
                              "Tasks",
                              "Tasks/Card/Result/Marks/Done",
                              "Rank",
                              "StartButtonGreen",
                              "FTUE",
                              "FullscreenSuccess/Continue",
                              "FullscreenFail/Retry"};

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

class HudLayoutTest : public GameTest {
protected:
    Rect rectOf(Object& hud, const char* path) {
        Object* o = hud.findPath(path);
        EXPECT_TRUE(o) << path;
        std::optional<Rect> r = o ? o->getComponent<RectTransform>()->screenRect() : std::nullopt;
        EXPECT_TRUE(r) << path;
        return r.value_or(Rect{});
    }
};

}  // namespace

TEST_F(HudLayoutTest, OnEveryUprightPhoneTheHudLiesInTheSafeAreaAndNothingOverlapsThePill) {
    level();
    Object& hud = place("hud");
    run(kStep);
    for (const char* path : kShown) hud.findPath(path)->setActive(true);
    for (const PhoneShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        world->screen() = shape.screen;
        Rect safe = Canvas::screenRectFor(shape.screen);
        for (const char* path : kShown) {
            Rect r = rectOf(hud, path);
            EXPECT_GE(r.x, safe.x - 0.01f) << path;
            EXPECT_GE(r.y, safe.y - 0.01f) << path;
            EXPECT_LE(r.max().x, safe.max().x + 0.01f) << path;
            EXPECT_LE(r.max().y, safe.max().y + 0.01f) << path;
        }
        Rect pill = rectOf(hud, "LevelBar");
        Rect card = rectOf(hud, "Tasks");
        Rect mark = rectOf(hud, "Tasks/Card/Result/Marks/Done");
        Rect badge = rectOf(hud, "Rank");
        EXPECT_FALSE(overlap(pill, card)) << "the task card is clear of the level pill";
        EXPECT_FALSE(overlap(pill, badge)) << "the rank badge is clear of the level pill";
        EXPECT_FALSE(overlap(card, badge)) << "the rank badge is clear of the task card";
        Rect mute = rectOf(hud, "MuteButton");
        EXPECT_FALSE(overlap(mute, pill) || overlap(mute, card)) << "the mute button is clear of the pill and the card";
        EXPECT_FALSE(overlap(mark, badge)) << "the rank badge is clear of the task card's mark";
        for (const char* line : {"FullscreenSuccess/Praise", "FullscreenSuccess/Title", "FullscreenSuccess/Continue"})
            EXPECT_FALSE(overlap(rectOf(hud, line), badge)) << "the rank badge is clear of " << line;
        // Compact: the card is a strip in the top part, not a box over the middle of the cabin.
        EXPECT_LT(card.height, 0.1f * safe.height);
        EXPECT_GT(card.y, safe.y + 0.7f * safe.height);
    }
}

TEST_F(HudLayoutTest, InTheMealLevelTheTaskCardIsClearOfTheOrderCounter) {
    ASSERT_TRUE(loadLevel("scenes/MealOrdering.json", "MealOrdering", 2));
    Object* hud = nullptr;
    Object* counter = nullptr;
    world->forEachActiveObject([&](Object& o) {
        if (o.path() == "/HUD") hud = &o;
        if (o.path() == "/OrderBoard/Counter") counter = &o;
        return true;
    });
    ASSERT_TRUE(hud && counter);
    for (const PhoneShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        world->screen() = shape.screen;
        Rect count = *counter->getComponent<RectTransform>()->screenRect();
        EXPECT_FALSE(overlap(rectOf(*hud, "Tasks"), count));
        EXPECT_FALSE(overlap(rectOf(*hud, "Tasks/Card/Result/Marks/Done"), count));
    }
}
