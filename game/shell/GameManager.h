// Start-up and level loading: maps the stored level number onto the cycle of level scenes and
// loads it, holding the splash `splashSeconds` when the load starts from the boot scene. Lives in the
// boot scene for the whole run, so its loading sequence outlives the scene that asked for it.
#pragma once

#include <memory>

#include "engine/core/SceneLoading.h"
#include "engine/flow/Sequence.h"
#include "game/shell/Singleton.h"

namespace Quorvane::Games::Managers {

class GameManager : public Singleton<GameManager> {
    ENGINE_COMPONENT(GameManager)
public:
    // The least time the splash shows at start-up (the boot scene's).
    float splashSeconds = 2.0f;

    void describe(engine::FieldVisitor& f) override;
    void LoadCurrentLevelScene();
    // Kept for the store-review hook; asks nothing of the player.
    static void RequestStoreReviewPrompt() {}

    // The build index that level `level` plays, with `levelScenes` level scenes in the build.
    static int SceneIndexForLevel(int level, int levelScenes);

protected:
    void onInit() override;
    void onStart() override;

private:
    engine::Sequence StartLoadSceneProcess(int sceneIndex);

    std::shared_ptr<engine::LoadOperation> _asyncOperation;
};

}  // namespace Quorvane::Games::Managers
