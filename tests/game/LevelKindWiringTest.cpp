// How each shipped level scene plugs its kind into the level flow: the HUD and the level
// manager name the scene's kind, the kind names its entry, and a copy of the scene with any
// of those references (or the level manager's crew member) removed fails to load with a
// message naming file, object and field.
#include "tests/game/GameTestKit.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/scene/SceneFileLoader.h"
#include "game/level/LevelManager.h"
#include "game/level/UIManager.h"

using nlohmann::json;
using Quorvane::Games::Managers::LevelManager;
using Quorvane::Games::Managers::UIManager;

namespace {

struct Kind {
    const char* scene;
    const char* kindType;
    const char* entryField;  // the kind's reference to what its start sets going
    bool hasLevelManager;
};
const Kind kKinds[] = {
    {"Boarding", "BoardingKind", "player", true},
    {"MealOrdering", "MealKind", "orderFood", false},
    {"TrayService", "TrayKind", "walk", true},
    {"OverheadBins", "BinsKind", "playerMove", true},
};

class LevelKindWiringTest : public GameTest {
protected:
    static json read(const Kind& k) {
        std::ifstream in(std::string(SKYHOST_SOURCE_DIR "/assets/scenes/") + k.scene + ".json");
        return json::parse(in);
    }
    static json& root(json& scene, const char* name) {
        for (json& o : scene["objects"])
            if (o.value("name", "") == name) return o;
        ADD_FAILURE() << "no root " << name;
        return scene;
    }
    std::unique_ptr<engine::Scene> load(const Kind& k, const json& scene, std::string& error) {
        return engine::SceneFileLoader(templates).loadText(scene.dump(), std::string("scenes/") + k.scene + ".json",
                                                           k.scene, 1, error);
    }
};

}  // namespace

TEST_F(LevelKindWiringTest, EveryLevelSceneNamesItsKindFromTheHudAndTheLevelManager) {
    for (const Kind& k : kKinds) {
        std::string error;
        auto scene = load(k, read(k), error);
        ASSERT_TRUE(scene) << error;
        engine::Object* kindObject = scene->find("/LevelKind");
        ASSERT_TRUE(kindObject) << k.scene;
        auto* kind = kindObject->getComponent<Quorvane::Games::LevelKind>();
        ASSERT_TRUE(kind) << k.scene;
        EXPECT_EQ(kind->typeName(), k.kindType);
        EXPECT_EQ(scene->find("/HUD")->getComponent<UIManager>()->levelKind.get(), kind) << k.scene;
        if (k.hasLevelManager) {
            EXPECT_EQ(scene->find("/LevelManager")->getComponent<LevelManager>()->levelKind.get(), kind) << k.scene;
        }
    }
}

TEST_F(LevelKindWiringTest, AKindWithoutItsEntryOrALevelManagerWithoutItsKindOrCrewIsALoadError) {
    for (const Kind& k : kKinds) {
        json noEntry = read(k);
        root(noEntry, "LevelKind")["components"][0].erase(k.entryField);
        std::string error;
        EXPECT_FALSE(load(k, noEntry, error)) << k.scene;
        EXPECT_NE(error.find(std::string("scenes/") + k.scene + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find("/LevelKind"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string(k.kindType) + "." + k.entryField), std::string::npos) << error;

        if (!k.hasLevelManager) continue;
        for (const char* field : {"levelKind", "_cabinCrewController"}) {
            json cut = read(k);
            for (json& c : root(cut, "LevelManager")["components"]) c.erase(field);
            error.clear();
            EXPECT_FALSE(load(k, cut, error)) << k.scene << " " << field;
            EXPECT_NE(error.find("/LevelManager"), std::string::npos) << error;
            EXPECT_NE(error.find(std::string("LevelManager.") + field), std::string::npos) << error;
        }
    }
}
