// A world set up as the game runs it, for tests: the real asset folder, every component type,
// the template library, stored settings in a fresh folder, recording analytics, a trace
// capture and a fixed 1/60 s step. Tests place real templates (the HUD, the crew) into it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/settings/Settings.h"
#include "game/GameComponents.h"
#include "tests/kit/SceneLoading.h"
#include "tests/kit/TestFolder.h"

class GameTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    GameTest() {
        engine::Assets::setRoot(SKYHOST_SOURCE_DIR "/assets");
        engine::registerEngineComponents(registry);
        registerGameComponents(registry);
        engine::TemplateLibrary::install(templates);
        dataDir = testkit::freshFolder("data");
        settings = std::make_unique<engine::Settings>(dataDir.string());
        engine::Settings::install(*settings);
        engine::Analytics::install(&analytics);
        engine::Log::addSink(&log);
    }
    ~GameTest() override {
        world.reset();
        engine::Log::removeSink(&log);
        engine::Analytics::install(nullptr);
        engine::Settings::uninstall(*settings);
        engine::TemplateLibrary::uninstall(templates);
    }

    engine::Scene& level(int buildIndex = 1) { return world->createScene("Level", buildIndex); }
    // A scene file of the assets (or a scene file's text) added as the level scene, with one
    // frame run so that starts have run; null, and a failure, when it does not load.
    engine::Scene* loadLevel(const char* file, const char* name, int buildIndex) {
        return addLevel(testkit::loadSceneFile(templates, file, name, buildIndex));
    }
    engine::Scene* loadLevelText(const std::string& text, const char* file, const char* name, int buildIndex) {
        return addLevel(testkit::loadSceneText(templates, text, file, name, buildIndex));
    }
    // A template's tree as a new root of the active scene.
    engine::Object& place(const char* templateName, engine::Vec3 at = {}) {
        engine::Object* o = engine::instantiate(engine::TemplateRef{templateName}, at);
        EXPECT_TRUE(o) << templateName;
        return *o;
    }
    void run(double seconds) {
        for (int frames = static_cast<int>(seconds / kStep + 0.5); frames > 0; --frames) world->frame(kStep);
    }
    // Runs frames until `done` holds; the game seconds that took, or -1 after `limit` seconds.
    double secondsUntil(const std::function<bool()>& done, double limit = 30) {
        double start = world->time().time;
        while (world->time().time - start < limit) {
            world->frame(kStep);
            if (done()) return world->time().time - start;
        }
        return -1;
    }

    // Trace lines written so far that contain `fragment`.
    int countTraced(const std::string& fragment) const {
        int n = 0;
        for (const std::string& line : trace.lines()) n += line.find(fragment) != std::string::npos;
        return n;
    }
    bool traced(const std::string& fragment) const { return countTraced(fragment) > 0; }

    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{registry};
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Settings> settings;
    engine::RecordingAnalytics analytics;
    engine::MemoryLogSink log;
    engine::TraceCapture trace;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();

private:
    engine::Scene* addLevel(std::unique_ptr<engine::Scene> scene) {
        if (!scene) return nullptr;
        engine::Scene& added = world->addScene(std::move(scene));
        run(kStep);
        return &added;
    }
};
