// The fade over a scene change, on the simulated clock: clear before any load, darkening from
// the moment a scene is asked for, black when it is shown and clear again 0.25 s later; the
// boot scene's splash is never darkened; the fade never holds an activation back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/look/SceneFade.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 64;

class NamedScenes : public SceneSource {
public:
    int sceneCount() const override { return 3; }
    std::string sceneName(int i) const override { return "Scene" + std::to_string(i); }
    std::unique_ptr<Scene> build(int i, std::string&) override { return std::make_unique<Scene>(sceneName(i), i); }
};

class SceneFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setSceneSource(&source);
        std::string error;
        world.addScene(source.build(startScene(), error));
    }
    virtual int startScene() const { return 1; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
    float fade() const { return SceneFade::alpha(world); }
    NamedScenes source;
    World world;
};

struct FadeFromTheBootScene : SceneFadeTest {
    int startScene() const override { return 0; }
};

}  // namespace

TEST_F(SceneFadeTest, ALoadDarkensTheScreenUntilTheSceneShowsThenItClearsInAQuarterSecond) {
    frames(10);
    EXPECT_EQ(fade(), 0.0f) << "nothing over a scene that stays";
    auto load = world.loadSceneAsync(2);
    load->allowSceneActivation = false;
    frames(4);  // the scene is built; activation is held back for 4 frames
    EXPECT_NEAR(fade(), 4 * kStep / SceneFade::kDarkenSeconds, 1e-4);
    frames(4);
    EXPECT_EQ(fade(), 1.0f) << "black once the load has taken the darkening's length";
    load->allowSceneActivation = true;
    frames(1);
    ASSERT_TRUE(load->isDone()) << "the fade holds nothing back";
    EXPECT_EQ(world.activeScene()->name(), "Scene2");
    EXPECT_EQ(fade(), 1.0f) << "the new scene's first frame is under black";
    frames(8);  // 0.125 s
    EXPECT_NEAR(fade(), 0.5f, 1e-4);
    frames(8);
    EXPECT_EQ(fade(), 0.0f);
}

TEST_F(FadeFromTheBootScene, TheSplashIsNotDarkenedAndTheFirstLevelComesUpOutOfBlack) {
    auto load = world.loadSceneAsync(1);
    load->allowSceneActivation = false;
    frames(60);
    EXPECT_EQ(fade(), 0.0f) << "the splash holds its own look while the first level waits";
    load->allowSceneActivation = true;
    frames(1);
    EXPECT_EQ(fade(), 1.0f);
    frames(16);
    EXPECT_EQ(fade(), 0.0f);
}
