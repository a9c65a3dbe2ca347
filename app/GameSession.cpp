// Session set-up in dependency order, and the counting of result panels for --levels.
#include "app/GameSession.h"

#include <cstdio>
#include <random>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/FileTraceWriter.h"
#include "engine/core/Trace.h"
#include "engine/flow/Sequence.h"
#include "engine/flow/Tween.h"
#include "engine/input/TapTrace.h"
#include "game/GameComponents.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/UIManager.h"
#include "game/shell/GameManager.h"
#include "platform/UserDataFolder.h"

#ifndef SKYHOST_ASSETS_DIR
// Brings one play session up and takes it down again. open() builds each layer on the ones before
// it: trace and log, data folder and assets, world and seed, settings, services, templates, and
// last the build list and boot scene. On failure it complains and returns an exit status, 2 for a
// trace, data folder or recording and 1 for sound or scenes; nullopt means it is ready. The
// destructor takes down whatever was reached, which is why it tests its pointers. In between, the
// session reports failures, counts result panels and can reload its assets.
#define SKYHOST_ASSETS_DIR "assets"
#endif

namespace {
// Shared by the whole process, as the level events call plain functions that carry no session;
// open() sets it back to 0.
int panels = 0;
// A result panel counts once the player can see it: a level that ends behind a hidden panel
// has not been played to its end.
void countPanel(engine::Object* (Quorvane::Games::Managers::UIManager::*panel)() const) {
    auto* ui = Quorvane::Games::Managers::UIManager::Instance();
    engine::Object* shown = ui ? (ui->*panel)() : nullptr;
    if (shown && shown->activeInHierarchy()) ++panels;
}
void countSuccess() { countPanel(&Quorvane::Games::Managers::UIManager::SuccessPanel); }
void countFail() { countPanel(&Quorvane::Games::Managers::UIManager::FailPanel); }

// The boot scene moves on to the first level through its GameManager alone (an asset folder of
// one scene, such as a bench's, has no level to move on to).
bool leadsToALevel(const engine::Scene& boot) {
    for (const auto& root : boot.roots())
        if (root->findInSubtree<Quorvane::Games::Managers::GameManager>(/*includeInactive*/ true)) return true;
    return false;
}
}  // namespace

int GameSession::panelsShown() { return panels; }

GameSession::~GameSession() {
    using Quorvane::Games::Managers::LevelManager;
    LevelManager::LevelComplete.remove(&countSuccess);
    LevelManager::LevelFail.remove(&countFail);
    // The recorder was opened on the world and settings, so it goes first, and the world goes
    // while templates, settings and services are still installed for whatever its teardown
    // reaches.
    recorder_.reset();
    world_.reset();
    if (templates_) engine::TemplateLibrary::uninstall(*templates_);
    if (settings_) engine::Settings::uninstall(*settings_);
    engine::Analytics::install(nullptr);
    engine::Social::install(nullptr);
    engine::Haptics::install(nullptr);
    engine::Sound::install(nullptr);
    // When openTrace fails, open() returns before the sinks are added, and there is nothing to
    // remove.
    if (logAttached_) {
        engine::Log::removeSink(&traceLog_);
        engine::Log::removeSink(&console_);
    }
    engine::Trace::detach();
}

void GameSession::complain(const std::string& problem) {
    openError_ = problem;
    const std::string line = "skyhost: " + problem + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The first problem found wins: load, then trace, then recording; an empty string means none. The
// world must exist, so this is for after open() has made it.
std::string GameSession::failure() {
    if (std::string failed = world_->takeLoadError(); !failed.empty()) return failed;
    if (!engine::Trace::writeError().empty())
        return "the trace cannot be written to " + traceTarget_ + " (" + engine::Trace::writeError() + ")";
    if (recorder_ && !recorder_->writeError().empty()) return recorder_->writeError();
    return {};
}

void GameSession::finishRecording() {
    if (recorder_) recorder_->flush();
}

std::optional<int> GameSession::openTrace(const std::string& target) {
    traceTarget_ = target == "-" ? "standard output" : target;
    traceWriter_ = target == "-" ? engine::FileTraceWriter::standardOutput() : engine::FileTraceWriter::create(target);
    if (!traceWriter_) {
        complain("cannot write the trace to " + target);
        return 2;
    }
    engine::Trace::attach(*traceWriter_);
    return std::nullopt;
}

std::optional<int> GameSession::openSound(const PlatformServices& services) {
    std::string error;
    // Samples are made only where something will play them.
    soundBank_ = engine::SoundBank::open(services.sound && !services.soundsMadeLater, error);
    if (!soundBank_) {
        complain(error);
        return 1;
    }
    sound_ = std::make_unique<engine::Sound>(*soundBank_, services.sound);
    // Needs settings_, which open() therefore makes before it opens the sound.
    sound_->keepMuteIn(*settings_, kMutedKey);
    engine::Sound::install(sound_.get());
    return std::nullopt;
}

void GameSession::makeSounds() { soundBank_->makeSamples(); }

bool GameSession::openBuildList(std::string& error) {
    // Opened into a local first, so that a list that fails to load leaves the previous one in
    // place for the world.
    std::unique_ptr<engine::BuildList> list = engine::BuildList::open(*templates_, error);
    if (!list) return false;
    buildList_ = std::move(list);
    buildList_->setSceneCheck(&Quorvane::Games::Managers::LevelScene::Lacks);
    // The assignment above freed any old list, so the world is pointed at the new one before it
    // can ask for a scene.
    world_->setSceneSource(buildList_.get());
    return true;
}

std::unique_ptr<engine::Scene> GameSession::buildBoot(std::string& error) {
    auto boot = buildList_->build(0, error);
    if (boot && buildList_->sceneCount() > 1 && !leadsToALevel(*boot)) {
        error = engine::BuildList::fileOf(buildList_->sceneName(0)) +
                ": no object holds a GameManager, so the game could never leave the boot scene";
        return nullptr;
    }
    return boot;
}

std::string GameSession::reopenAssets() {
    // The templates are cleared first, because the list is opened through them and would otherwise
    // meet what was kept from the old files.
    templates_->clear();
    if (auto* animators = world_->system<engine::AnimatorSystem>()) animators->library().forget();
    std::string error;
    openBuildList(error);
    return error;
}

std::string GameSession::restartFromBoot() {
    std::string error;
    if (!buildList_) return "no build list has loaded yet";
    std::unique_ptr<engine::Scene> boot = buildBoot(error);
    // The boot scene is built before anything is unloaded, so a failed build returns its error and
    // the running game stays.
    if (!boot) return error;
    world_->unloadEverything();
    world_->addScene(std::move(boot));
    return {};
}

std::optional<int> GameSession::open(const CommandLine& options, const PlatformServices& services) {
    if (options.trace)
        if (auto failed = openTrace(*options.trace)) return failed;
    engine::Log::addSink(&console_);
    engine::Log::addSink(&traceLog_);
    logAttached_ = true;

    std::string dataDir = options.dataDir.value_or(platform::defaultUserDataFolder());
    if (auto problem = platform::ensureFolder(dataDir)) {
        complain(*problem);
        return 2;
    }
    engine::Assets::setRoot(options.assetsDir.value_or(SKYHOST_ASSETS_DIR));

    world_ = std::make_unique<engine::World>();
    // The seed is kept in seed_ because the recorder is given it below; without --seed each
    // session draws its own.
    seed_ = options.seed ? *options.seed : std::random_device{}();
    world_->random().setSeed(seed_);
    world_->screen() = {options.width, options.height};
    // Made now with the room they keep, not with the first tween or sequence in the middle of play.
    engine::tweenRunner();
    engine::sequenceRunner();
    engine::TapTrace::enable();

    settings_ = std::make_unique<engine::Settings>(dataDir);
    engine::Settings::install(*settings_);
    // Written before the boot scene is built, so that it is already in place for whatever reads
    // Level then.
    if (options.level) settings_->set("Level", *options.level);
    analytics_ = std::make_unique<engine::JsonLinesAnalytics>(dataDir + "/" + engine::JsonLinesAnalytics::kFileName);
    engine::Analytics::install(analytics_.get());
    engine::Social::install(&social_);
    engine::Haptics::install(services.haptics ? services.haptics : &haptics_);
    if (auto failed = openSound(services)) return failed;

    // The types must be registered and the library installed before the build list opens, as
    // scenes are built from them.
    engine::registerEngineComponents(registry_);
    registerGameComponents(registry_);
    templates_ = std::make_unique<engine::TemplateLibrary>(registry_);
    engine::TemplateLibrary::install(*templates_);

    using Quorvane::Games::Managers::LevelManager;
    panels = 0;
    LevelManager::LevelComplete.add(&countSuccess);
    LevelManager::LevelFail.add(&countFail);

    std::string error;
    // buildBoot uses buildList_ unchecked, so it runs only once the list has opened; either
    // failure leaves its message in error.
    std::unique_ptr<engine::Scene> boot = openBuildList(error) ? buildBoot(error) : nullptr;
    if (boot) world_->addScene(std::move(boot));
    else if (options.watch)
        world_->failLoad(error);  // shown by the live reload until an edit mends it
    else {
        complain(error);
        return 1;
    }
    if (options.record) {
        recorder_ = platform::SessionRecorder::open(*options.record, *world_, seed_, *settings_, error);
        if (!recorder_) {
            complain(error);
            return 2;
        }
    }
    return std::nullopt;
}
