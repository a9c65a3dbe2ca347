// The shipped cycle of level scenes as assets/scenes/build.json lists it: which scene a stored
// "Level" plays and which levels play a given scene, so that tests follow the list when a kind
// is added instead of counting on four.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/JsonText.h"
#include "engine/scene/JsonValue.h"

namespace testkit {

// The build list's scene names, the boot scene first.
inline const std::vector<std::string>& buildScenes() {
    static const std::vector<std::string> scenes = [] {
        std::ifstream in(SKYHOST_SOURCE_DIR "/assets/scenes/build.json");
        std::stringstream text;
        text << in.rdbuf();
        engine::JsonValue list;
        std::string error;
        std::vector<std::string> names;
        EXPECT_TRUE(engine::JsonText::parse(text.str(), list, error)) << error;
        if (const engine::JsonValue* listed = list.find("scenes"); listed && listed->isList())
            for (std::size_t i = 0; i < listed->size(); ++i) names.push_back((*listed)[i].text());
        EXPECT_GE(names.size(), 2u) << "scenes/build.json lists no level scene";
        return names;
    }();
    return scenes;
}

inline long long levelSceneCount() { return static_cast<long long>(buildScenes().size()) - 1; }

// The build index of the scene that stored level `level` (1 or more) plays.
inline int sceneIndexForLevel(long long level) {
    long long r = level % levelSceneCount();
    return static_cast<int>(r == 0 ? levelSceneCount() : r);
}

// The build index of the level scene `name`; 0 (and a failure) when the list has none.
inline int sceneIndexOf(const std::string& name) {
    const std::vector<std::string>& scenes = buildScenes();
    for (std::size_t i = 1; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    ADD_FAILURE() << name << " is not a level scene of scenes/build.json";
    return 0;
}

// The `round`-th level (from 0) that plays scene `name`: its first level, then one cycle later each.
inline int levelPlaying(const std::string& name, int round = 0) {
    return sceneIndexOf(name) + round * static_cast<int>(levelSceneCount());
}

}  // namespace testkit
