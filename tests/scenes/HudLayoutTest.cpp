// The HUD of every level scene as it lays out on the phones a player holds, upright and on its
// side (the upright column of a phone turned, two pixels a point): the mute button is a thumb's
// target everywhere, and it, the level bar, the task card and the tutorial card cover none of
// one another.
#include "tests/game/GameTestKit.h"

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "platform/headless/ScriptPlayer.h"

using namespace engine;

namespace {

constexpr float kThumbPoints = 44;

struct LevelScene {
    const char* file;
    const char* name;
    int buildIndex;
};

struct Phone {
    const char* name;
    Screen screen;
};

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

std::string describe(const Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

class HudLayoutTest : public GameTest, public ::testing::WithParamInterface<LevelScene> {};

}  // namespace

TEST_P(HudLayoutTest, TheMuteButtonIsAThumbsTargetAndNoHudElementCoversAnotherOnEveryPhone) {
    const LevelScene& scene = GetParam();
    const Phone phones[] = {{"390x844", {780, 1688, {}, 2}},
                            {"320x568", {640, 1136, {}, 2}},
                            {"360x800", {360, 800, {}, 1}},
                            {"844x390 on its side", {438, 780, {}, 2}},
                            {"540x960 window", {540, 960}}};
    // The elements that share the top of the screen, all shown here. The task card shows before
    // the start and at the end, the tutorial card only in between: those two never meet.
    const char* elements[] = {"/HUD/MuteButton", "/HUD/LevelBar", "/HUD/Tasks", "/HUD/FTUE"};
    auto meet = [](std::size_t i, std::size_t j) { return !(i == 2 && j == 3); };
    ASSERT_TRUE(loadLevel(scene.file, scene.name, scene.buildIndex));
    std::vector<Object*> shown;
    for (const char* path : elements) {
        Object* element = platform::findByPath(*world, path);
        ASSERT_TRUE(element) << path;
        element->setActive(true);
        shown.push_back(element);
    }
    for (const Phone& phone : phones) {
        SCOPED_TRACE(phone.name);
        world->screen() = phone.screen;
        std::vector<Rect> rects;
        for (Object* element : shown) rects.push_back(*element->getComponent<RectTransform>()->screenRect());
        EXPECT_GE(rects[0].width / phone.screen.pixelsPerPoint, kThumbPoints - 0.01f);
        EXPECT_GE(rects[0].height / phone.screen.pixelsPerPoint, kThumbPoints - 0.01f);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(meet(i, j) && overlap(rects[i], rects[j]))
                    << elements[i] << " (" << describe(rects[i]) << ") covers " << elements[j] << " ("
                    << describe(rects[j]) << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(LevelScenes, HudLayoutTest,
                         ::testing::Values(LevelScene{"scenes/Boarding.json", "Boarding", 1},
                                           LevelScene{"scenes/MealOrdering.json", "MealOrdering", 2},
                                           LevelScene{"scenes/TrayService.json", "TrayService", 3},
                                           LevelScene{"scenes/OverheadBins.json", "OverheadBins", 4}),
                         [](const ::testing::TestParamInfo<LevelScene>& info) { return std::string(info.param.name); });
