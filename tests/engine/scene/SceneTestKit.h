// What the scene-file, template and build-list tests share: a throw-away asset folder, small
// test-only component types covering every kind of field, and a registry that knows them.
// Not used by the game; nothing here is registered outside the tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/scene/TemplateLibrary.h"
#include "tests/kit/SceneLoading.h"

namespace scenetest {

using namespace engine;

// A fresh folder under the test's temporary directory, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "skyhost-XXXXXX";
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::string path_;
};

// The asset root points at a temporary folder for as long as this lives.
class AssetFolder : public TempFolder {
public:
    AssetFolder() : previous_(Assets::root()) { Assets::setRoot(path()); }
    ~AssetFolder() { Assets::setRoot(previous_); }

private:
    std::string previous_;
};

enum class Side { Left, Right };
ENGINE_ENUM_NAMES(Side, "Left", "Right")

struct Trim {
    Color color{1, 1, 1, 1};
    float width = 0.1f;
    void describe(FieldVisitor& f) {
        f("color", color);
        f("width", width);
    }
};

// A seat with one field of every kind a scene file can set.
class Seat : public Component {
    ENGINE_COMPONENT(Seat)
public:
    int ticketId = 0;
    float height = 0.5f;
    bool window = false;
    std::string label;
    Vec2 marker{};
    Vec3 offset{};
    Color color{};
    Side side = Side::Left;
    Ref<Object> cushion;
    Ref<Seat> next;
    TemplateRef emoji;
    std::vector<int> rows;
    std::vector<Ref<Object>> neighbours;
    Trim trim;
    std::vector<Trim> trims;

    void describe(FieldVisitor& f) override {
        f("ticketId", ticketId);
        f("height", height);
        f("window", window);
        f("label", label);
        f("marker", marker);
        f("offset", offset);
        f("color", color);
        f("side", side);
        f("cushion", cushion);
        f("next", next);
        f("emoji", emoji);
        f("rows", rows);
        f("neighbours", neighbours);
        f("trim", trim);
        f("trims", trims);
    }
};

// Writes "label.init" / "label.enable" into a shared journal, to check lifecycle order.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::string label = "r";
    Ref<Object> partner;
    static std::vector<std::string>& journal() {
        static std::vector<std::string> lines;
        return lines;
    }
    void describe(FieldVisitor& f) override {
        f("label", label);
        f("partner", partner);
    }

protected:
    void onInit() override { journal().push_back(label + ".init"); }
    void onEnable() override { journal().push_back(label + ".enable"); }
};

// Checks that a load failed with a message holding every one of `mentions`.
inline void expectMessage(const std::string& error, const std::vector<std::string>& mentions, const char* fault) {
    EXPECT_FALSE(error.empty()) << fault;
    for (const std::string& mention : mentions)
        EXPECT_NE(error.find(mention), std::string::npos) << fault << ": \"" << mention << "\" not in: " << error;
}

inline ComponentRegistry testRegistry() {
    ComponentRegistry registry;
    registerEngineComponents(registry);
    registry.add<Seat>();
    registry.add<Recorder>();
    return registry;
}

// An asset folder, a registry and a template library on it.
class SceneFilesTest : public ::testing::Test {
protected:
    // The scene of a file's text, which must load.
    std::unique_ptr<Scene> load(const std::string& text, const char* file = "scenes/test.json", int buildIndex = 1) {
        return testkit::loadSceneText(templates, text, file, "test", buildIndex);
    }
    // The message of a file's text, which must fail to load.
    std::string loadError(const std::string& text, const char* file) {
        std::string error;
        EXPECT_FALSE(SceneFileLoader(templates).loadText(text, file, "test", 1, error)) << text;
        return error;
    }

    AssetFolder assets;
    ComponentRegistry registry = testRegistry();
    TemplateLibrary templates{registry};
};

}  // namespace scenetest
