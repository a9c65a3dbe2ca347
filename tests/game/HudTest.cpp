// The HUD manager on the real HUD template: level label, one start however often it is
// tapped, guarded panels, the task card marks, the rank table, the reaction text and the
// tutorial keys.
#include "tests/game/GameTestKit.h"

#include "engine/ui/Button.h"
#include "game/bins/BinsKind.h"
#include "game/boarding/BoardingKind.h"
#include "game/level/UIManager.h"
#include "game/meal/MealKind.h"
#include "game/tray/TrayKind.h"

using namespace engine;
using Quorvane::Games::Managers::UIManager;

namespace {

// Stands in for the level's kind: counts the entries it is asked for.
class CountingKind : public Quorvane::Games::LevelKind {
    ENGINE_COMPONENT(CountingKind)
public:
    int starts = 0;
    void Begin() override { ++starts; }
};

// Each test places the real HUD and addresses its parts by path, so renaming a template child
// breaks these tests. Effects are checked in three places: the active flags and texts of the
// children, the recorded analytics events, and the stored settings, which outlive a scene.
class HudTest : public GameTest {
protected:
    UIManager& hud(Quorvane::Games::LevelKind* kind = nullptr) {
        Object& o = place("hud");
        UIManager& ui = *o.getComponent<UIManager>();
        // The kind has to be set before the first frame: start already logs an error when it is
        // null and opens the tutorial of kinds that have one.
        ui.levelKind = kind;
        run(kStep);  // start: the manager looks up its children
        return ui;
    }
    Object& child(UIManager& ui, const char* path) {
        Object* o = ui.object().findPath(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    std::string textOf(UIManager& ui, const char* path) { return child(ui, path).getComponent<Text>()->text(); }
    // Presses the button through its click call and not through a screen position, so a test can
    // tap again after the button has been hidden.
    void click(UIManager& ui, const char* path) { child(ui, path).findInSubtree<Button>(true)->click(); }
};

}  // namespace

TEST_F(HudTest, TheLevelLabelShowsTheStoredLevel) {
    level();
    EXPECT_EQ(textOf(hud(), "LevelBar/Text"), "LEVEL 1");
    settings->set("Level", 12);
    // hud() places a new HUD on each call, so this reads the label of a second one started after
    // the level changed, not an update of the first.
    EXPECT_EQ(textOf(hud(), "LevelBar/Text"), "LEVEL 12");
}

TEST_F(HudTest, TappingBothStartButtonsStartsTheLevelOnce) {
    CountingKind& kind = level().createObject("LevelKind").addComponent<CountingKind>();
    UIManager& ui = hud(&kind);
    EXPECT_TRUE(child(ui, "FullscreenButton").activeSelf());
    EXPECT_FALSE(child(ui, "FullscreenSuccess").activeSelf());
    click(ui, "StartButtonGreen");
    click(ui, "FullscreenButton");
    click(ui, "StartButtonGreen");
    EXPECT_EQ(kind.starts, 1);
    // An assertion, not an expectation, because the next line indexes the first event and must not
    // run on an empty list.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].kind, "level_started");
    EXPECT_FALSE(child(ui, "StartButtonGreen").activeSelf());
    EXPECT_FALSE(child(ui, "FullscreenButton").activeSelf());
    EXPECT_FALSE(ui.task->activeSelf());
}

TEST_F(HudTest, AHudWithoutItsLevelKindSaysSoAndItsStartReportsTheLevelAndSetsNothingGoing) {
    level();
    UIManager& ui = hud();
    EXPECT_TRUE(log.contains("/HUD: UIManager has no levelKind"));
    click(ui, "FullscreenButton");
    EXPECT_TRUE(ui.isStarted);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].kind, "level_started");
}

TEST_F(HudTest, SuccessTwiceShowsOnePraiseAndCompletesOnce) {
    level();
    UIManager& ui = hud();
    ui.SuccesGame();
    std::string praise = textOf(ui, "FullscreenSuccess/Praise");
    // The second call must return before it picks a word, reports an event or advances the level.
    ui.SuccesGame();
    EXPECT_EQ(textOf(ui, "FullscreenSuccess/Praise"), praise);
    const std::vector<std::string> words{"Wonderful", "Amazing", "Awesome", "Incredible", "Marvelous", "Stunning"};
    EXPECT_NE(std::find(words.begin(), words.end(), praise), words.end()) << praise;
    EXPECT_TRUE(child(ui, "FullscreenSuccess").activeSelf());
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].kind, "level_completed");
    // The level was never stored here, so it counts as 1; one completion stores 2, and a second
    // one getting through would make it 3.
    EXPECT_EQ(settings->get("Level", 1), 2);
    // The guards are independent: a later failure still reports.
    ui.FailGame();
    ui.FailGame();
    // One completion and one failure make two events; the repeated failure adds none, and failing
    // leaves the stored level alone.
    EXPECT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(settings->get("Level", 1), 2);
}

TEST_F(HudTest, APanelIsTracedOnlyWhenThePlayerCanSeeIt) {
    level();
    UIManager& shown = hud();
    shown.SuccesGame();
    shown.FailGame();
    EXPECT_EQ(countTraced(R"("event":"panel","name":"success")"), 1);
    EXPECT_EQ(countTraced(R"("event":"panel","name":"fail")"), 1);
    UIManager& hidden = hud();
    hidden.object().setActive(false);
    hidden.SuccesGame();
    hidden.FailGame();
    // The total stays at the two panels traced by the visible HUD, so the hidden one added
    // nothing.
    EXPECT_EQ(countTraced(R"("event":"panel")"), 2);
}

TEST_F(HudTest, ContinueTwiceRequestsOneLoad) {
    level();
    UIManager& ui = hud();
    ui.SuccesGame();
    // Opening the success panel does not by itself request a load.
    EXPECT_FALSE(ui.isTyringLoadScene);
    // No game manager in this fixture: the guard must hold before the manager is reached.
    ui.isTyringLoadScene = true;
    click(ui, "FullscreenSuccess");
    click(ui, "FullscreenSuccess");
    EXPECT_TRUE(ui.isTyringLoadScene);
}

TEST_F(HudTest, TheTaskCardShowsExactlyOneMark) {
    level();
    UIManager& ui = hud();
    Object& marks = child(ui, "Tasks/Card/Result/Marks");
    // All states go through the same HUD, so each call must also clear the mark left by the
    // previous one. From 1 upwards the first mark shows; 0 and negative states show the second.
    for (int state : {1, -1, 0, 5}) {
        ui.TaskController(state);
        bool done = state >= 1;
        EXPECT_EQ(marks.child(0)->activeSelf(), done) << state;
        EXPECT_EQ(marks.child(1)->activeSelf(), !done) << state;
        EXPECT_TRUE(ui.task->activeSelf());
        EXPECT_TRUE(ui.taskCard->activeSelf());
    }
    ui.TaskClosed();
    EXPECT_FALSE(ui.task->activeSelf());
}

TEST_F(HudTest, TheRankBadgeFollowsTheStoredLevel) {
    // Levels 4 and 5 give badge 0, 8 and 9 give 1, 12 and 13 give 3; the other levels listed, both
    // below and between these, give 4.
    const std::pair<int, int> table[] = {{3, 4},  {4, 0},  {5, 0},  {6, 4},  {8, 1},  {9, 1},
                                         {12, 3}, {13, 3}, {16, 4}, {17, 4}, {100, 4}};
    for (auto [levelNumber, badge] : table) EXPECT_EQ(UIManager::RankBadgeIndex(levelNumber), badge) << levelNumber;
    level();
    UIManager& ui = hud();
    settings->set("Level", 8);
    // The level was stored after the HUD started, so the badge must come from the setting as it is
    // at this call: level 8 lights child 1 alone.
    ui.RankUIOpen();
    EXPECT_TRUE(ui.rank->activeSelf());
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ui.rank->child(i)->activeSelf(), i == 1) << i;
}

TEST_F(HudTest, TheReactionTextSaysOopsForAnythingButARightDelivery) {
    level();
    UIManager& ui = hud();
    for (int state : {0, -1}) {
        ui.AnimationReaction(state);
        EXPECT_EQ(textOf(ui, "ActionText"), "OOPS !");
    }
    // A right delivery has two possible texts; repeating gives both a chance to turn up, though
    // the test does not demand that both do.
    for (int i = 0; i < 20; ++i) {
        ui.AnimationReaction(1);
        std::string t = textOf(ui, "ActionText");
        EXPECT_TRUE(t == "GREAT" || t == "THANKS") << t;
    }
}

TEST_F(HudTest, MealTutorialStepsShowOncePerInstallation) {
    UIManager& first = hud(&level().createObject("LevelKind").addComponent<MealKind>());
    Object& ftue = child(first, "FTUE");
    EXPECT_TRUE(ftue.child(0)->activeSelf());  // step 0 at start
    first.OpenFtueStep(MealKind::kTutorial, 1);
    EXPECT_FALSE(ftue.child(0)->activeSelf());
    EXPECT_TRUE(ftue.child(1)->activeSelf());
    // Key numbers run one ahead of the child index: child 0 goes with FTUE2_1 and child 1 with
    // FTUE2_2, so FTUE2_3 stays unset until step 2.
    EXPECT_TRUE(settings->has("FTUE2_1") && settings->has("FTUE2_2") && !settings->has("FTUE2_3"));

    // Left after step 1: the next meal level shows neither step 0 nor step 1 again.
    world->unloadScene(*world->activeScene());
    // The new HUD shares only the stored settings with the first, so whatever it refuses to show,
    // it refuses because of the keys.
    UIManager& second = hud(&level().createObject("LevelKind").addComponent<MealKind>());
    Object& again = child(second, "FTUE");
    second.OpenFtueStep(MealKind::kTutorial, 1);
    EXPECT_FALSE(again.child(0)->activeSelf());
    EXPECT_FALSE(again.child(1)->activeSelf());
    second.OpenFtueStep(MealKind::kTutorial, 2);  // a cupboard tap still shows step 2 once
    EXPECT_TRUE(again.child(2)->activeSelf());

    second.CloseFtue(MealKind::kTutorial);
    // Closing stores the tutorial's own key beside those of its steps.
    for (const char* key : {"FTUE2", "FTUE2_1", "FTUE2_2", "FTUE2_3"}) EXPECT_TRUE(settings->has(key)) << key;
    EXPECT_FALSE(again.activeSelf());
    // The overlay is switched back on by hand so that a second close that still acted would be
    // seen hiding it.
    again.setActive(true);
    second.CloseFtue(MealKind::kTutorial);  // done before: nothing changes
    EXPECT_TRUE(again.activeSelf());
}

TEST_F(HudTest, ClosingTutorialsStoresTheirKeys) {
    level();
    UIManager& ui = hud();
    struct Case {
        // A reference is enough because the tutorials are static members of their kinds and
        // outlive the loop.
        const UIManager::Tutorial& tutorial;
        std::vector<const char*> keys;
    };
    for (const Case& c :
         {Case{BoardingKind::kTutorial, {"FTUE1"}}, Case{TrayKind::kTutorial, {"FTUE3", "FTUE3_1", "FTUE3_2"}},
          Case{BinsKind::kTutorial, {"FTUE4"}}}) {
        // The previous pass hid the overlay, so it is reopened; otherwise the check for a hidden
        // overlay would pass without CloseFtue doing anything. No single step is opened, yet the
        // tray's step keys must be stored too.
        ui.OpenFtue();
        ui.CloseFtue(c.tutorial);
        for (const char* key : c.keys) EXPECT_TRUE(settings->has(key)) << c.tutorial.done << " " << key;
        EXPECT_FALSE(child(ui, "FTUE").activeSelf()) << c.tutorial.done;
    }
    // The meal tutorial is not in the list, so its key shows whether closing one tutorial touches
    // another's.
    EXPECT_FALSE(settings->has("FTUE2"));
}

TEST_F(HudTest, AShutBinEndsOnlyTheOverheadBinsTutorial) {
    CountingKind& other = level().createObject("LevelKind").addComponent<CountingKind>();
    UIManager& elsewhere = hud(&other);
    elsewhere.OpenFtue();
    // CountingKind overrides only Begin, so this runs the behaviour inherited from LevelKind,
    // which must leave the overlay and the key alone.
    other.BinClosedByTap(elsewhere);
    EXPECT_TRUE(child(elsewhere, "FTUE").activeSelf());
    EXPECT_FALSE(settings->has("FTUE4"));

    world->unloadScene(*world->activeScene());
    // This half needs FTUE4 still unset, as just checked, or the overlay would not open at start.
    BinsKind& bins = level().createObject("LevelKind").addComponent<BinsKind>();
    UIManager& ui = hud(&bins);
    EXPECT_TRUE(child(ui, "FTUE").activeSelf());  // shown at start while "FTUE4" is absent
    bins.BinClosedByTap(ui);
    EXPECT_FALSE(child(ui, "FTUE").activeSelf());
    EXPECT_TRUE(settings->has("FTUE4"));
}
