// --watch: the game's app with the asset folder watched. A file saved under it reloads the scene
// played, in place: the same level, the scene started afresh (an edit of the boot scene or of the
// build list, or one made on the splash, starts the game again from the boot scene). A scene
// that does not load ends nothing: its message is held (printed, traced, and drawn over the last
// good frame by the window) and the game stands still until the next save loads again.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/App.h"
#include "platform/FolderWatch.h"

class LiveReload final : public platform::App {
public:
    // Seconds with no further change before a reload, so that a save of many files (a formatter
    // run, a checkout) reloads once, with every file whole.
    static constexpr double kSettleSeconds = 0.15;

    // Watches the session's asset folder around `game` (the session's app); nullptr with
    // `error` when the folder cannot be watched.
    static std::unique_ptr<LiveReload> watch(GameSession& session, platform::App& game, std::string& error);

    engine::World& world() override { return game_.world(); }
    std::optional<platform::RunEnd> end(float deltaTime) override;
    platform::RunEnd platformEnded() override { return game_.platformEnded(); }
    void frame(float deltaTime) override;
    void shown() override { game_.shown(); }

    // The load error held, as the loader wrote it; empty while the game plays.
    const std::string& heldError() const { return held_; }

private:
    using Clock = std::chrono::steady_clock;

    LiveReload(GameSession& session, platform::App& game, std::unique_ptr<platform::FolderWatch> folder)
        : session_(session), game_(game), folder_(std::move(folder)) {}
    // Takes the files saved since the last frame; true once they have settled.
    bool savesSettled();
    void reload();
    // Whether this save must start the game again from the boot scene.
    bool restartsFromBoot();
    void hold(std::string error, int retryIndex);
    void release();

    GameSession& session_;
    platform::App& game_;
    std::unique_ptr<platform::FolderWatch> folder_;
    std::vector<std::string> saved_;  // data files saved and not yet reloaded; capacity kept
    Clock::time_point lastSave_;
    std::string held_;
    int retryIndex_ = -1;     // the scene the next save loads while an error is held; -1: the boot scene
    bool reloading_ = false;  // a reload's scene is loading; the error held stays up until it is in
};
