// The scene-index rule and the loading sequence with its splash hold.
#include "game/shell/GameManager.h"

#include "game/shell/LevelNumber.h"
#include "game/shell/LevelTime.h"

namespace Quorvane::Games::Managers {

// Turns the stored level number into a build index and loads that scene in the background. onStart
// begins the first load, and LoadCurrentLevelScene can be called again later. The sequence holds
// back the new scene's activation until the splash time is spent.
void GameManager::describe(engine::FieldVisitor& f) {
    f("splashSeconds", splashSeconds, LevelTime::rule(), "the least seconds the splash shows at start-up");
}

void GameManager::onInit() { engine::world().keepAcrossLoads(object()); }

void GameManager::onStart() { LoadCurrentLevelScene(); }

// Level scenes take indices 1 to levelScenes, so a remainder of 0 means the last one: with 5
// scenes, level 5 gives 5, level 6 gives 1 and level 10 gives 5. levelScenes must not be 0.
int GameManager::SceneIndexForLevel(int level, int levelScenes) {
    int r = level % levelScenes;
    return r == 0 ? levelScenes : r;
}

void GameManager::LoadCurrentLevelScene() {
    int n = engine::world().sceneCountInBuild() - 1;
    if (n < 1) {
        engine::world().failLoad(
            "scenes/build.json: scenes: only the boot scene is listed; at least one level scene must follow it");
        return;
    }
    engine::startSequence(*this, StartLoadSceneProcess(SceneIndexForLevel(LevelNumber::Stored(), n)));
}

engine::Sequence GameManager::StartLoadSceneProcess(int sceneIndex) {
    co_await engine::nextFrame();
    engine::World& world = engine::world();
    float minDurationForSplash = world.activeSceneBuildIndex() == 0 ? splashSeconds : 0.0f;
    _asyncOperation = world.loadSceneAsync(sceneIndex);
    _asyncOperation->allowSceneActivation = false;
    while (!_asyncOperation->isDone() || minDurationForSplash > 0) {
        minDurationForSplash -= world.time().deltaTime;
        // Both must hold: with a 2 second splash and half-second frames, activation waits for the
        // fourth pass even when the load is ready sooner.
        if (_asyncOperation->progress() >= 0.9f && minDurationForSplash <= 0)
            _asyncOperation->allowSceneActivation = true;
        co_await engine::nextFrame();
    }
    co_await engine::nextFrame();
}

}  // namespace Quorvane::Games::Managers
