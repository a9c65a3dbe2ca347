// Loading a scene for a test: from a scene file's text or a file of the asset folder, through
// the given templates; a scene that does not load is a test failure with the loader's message.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/scene/TemplateLibrary.h"

namespace testkit {

// The scene of a file's text, or null (and a failure) when it does not load.
inline std::unique_ptr<engine::Scene> loadSceneText(engine::TemplateLibrary& templates, const std::string& text,
                                                    const char* file, const char* name, int buildIndex) {
    std::string error;
    auto scene = engine::SceneFileLoader(templates).loadText(text, file, name, buildIndex, error);
    EXPECT_TRUE(scene) << file << ": " << error;
    return scene;
}

// The scene of a file of the asset folder, or null (and a failure) when it does not load.
inline std::unique_ptr<engine::Scene> loadSceneFile(engine::TemplateLibrary& templates, const char* file,
                                                    const char* name, int buildIndex) {
    std::string error;
    auto scene = engine::SceneFileLoader(templates).loadFile(file, name, buildIndex, error);
    EXPECT_TRUE(scene) << file << ": " << error;
    return scene;
}

}  // namespace testkit
