// When a save reloads, what it reloads, and holding a load error until the next save. A frame
// with nothing saved asks the folder once and allocates nothing.
#include "app/LiveReload.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/BuildList.h"

namespace {

// The files the game reads, and what may hold them: a folder moved in, changes too many to name.
bool isDataFile(const std::string& path) {
    constexpr std::string_view kJson = ".json";
    return path.empty() || path.back() == '/' ||
           (path.size() > kJson.size() && path.compare(path.size() - kJson.size(), kJson.size(), kJson) == 0);
}

}  // namespace

std::unique_ptr<LiveReload> LiveReload::watch(GameSession& session, platform::App& game, std::string& error) {
    auto folder = platform::FolderWatch::open(engine::Assets::root(), error);
    if (!folder) return nullptr;
    return std::unique_ptr<LiveReload>(new LiveReload(session, game, std::move(folder)));
}

bool LiveReload::savesSettled() {
    std::size_t before = saved_.size();
    if (folder_->poll(saved_)) {
        saved_.erase(std::remove_if(saved_.begin() + static_cast<std::ptrdiff_t>(before), saved_.end(),
                                    [](const std::string& path) { return !isDataFile(path); }),
                     saved_.end());
        if (saved_.size() > before) lastSave_ = Clock::now();
    }
    return !saved_.empty() && Clock::now() - lastSave_ >= std::chrono::duration<double>(kSettleSeconds);
}

std::optional<platform::RunEnd> LiveReload::end(float deltaTime) {
    engine::World& world = this->world();
    // A load under way (the splash's, a level's end) finishes first, so the reload follows it.
    if (savesSettled() && !world.loading()) reload();
    if (std::string failed = world.takeLoadError(); !failed.empty()) hold(std::move(failed), world.failedLoadIndex());
    else if (reloading_ && !world.loading())
        release();
    return game_.end(deltaTime);
}

void LiveReload::frame(float deltaTime) {
    // The picture of the last good frame stays under the error until the next save.
    if (!held_.empty() && !reloading_) return;
    game_.frame(deltaTime);
}

bool LiveReload::restartsFromBoot() {
    const engine::SceneSource* scenes = world().sceneSource();
    if (!scenes) return true;
    const std::string boot = engine::BuildList::fileOf(scenes->sceneName(0));
    for (const std::string& path : saved_)
        if (path == engine::BuildList::kFile || path == boot) return true;
    int index = held_.empty() ? world().activeSceneBuildIndex() : retryIndex_;
    return index <= 0 || index >= scenes->sceneCount();
}

void LiveReload::reload() {
    engine::World& world = this->world();
    bool fromBoot = restartsFromBoot();
    int index = fromBoot ? -1 : held_.empty() ? world.activeSceneBuildIndex() : retryIndex_;
    std::string changed = saved_.front().empty() ? std::string("a file") : saved_.front();
    if (saved_.size() > 1) changed += " and " + std::to_string(saved_.size() - 1) + " more";
    saved_.clear();

    std::string error = session_.reopenAssets();
    const engine::SceneSource* scenes = world.sceneSource();
    // The list read again may be shorter than the one the scene was played from.
    if (error.empty() && index >= scenes->sceneCount()) index = -1;
    std::string scene = error.empty() ? scenes->sceneName(index < 0 ? 0 : index) : std::string();
    engine::Trace::emit("reload", {{"changed", changed}, {"scene", scene}});
    engine::Log::info(changed + " saved: " + (error.empty() ? "loading " + scene + " again" : "reading it again"));
    if (error.empty() && index < 0) error = session_.restartFromBoot();
    if (!error.empty()) {
        engine::Log::error(error);
        hold(std::move(error), index);
        return;
    }
    if (index > 0) world.loadSceneAsync(index);
    reloading_ = true;
}

void LiveReload::hold(std::string error, int retryIndex) {
    retryIndex_ = retryIndex;
    reloading_ = false;
    held_ = std::move(error);
    engine::Trace::emit("load_error_shown", {{"message", held_}});
    engine::Log::info("the game waits for the next save under " + engine::Assets::root() + " to load again");
}

void LiveReload::release() {
    reloading_ = false;
    if (held_.empty()) return;
    held_.clear();
    engine::Trace::emit("load_error_cleared");
}
