// Everything one run of the game needs around the world: the log and trace, stored settings,
// outside services, the sounds, the component types, the scene list and the boot scene. The program's
// main opens a session, then runs it headless or in a window.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FileTraceWriter.h"
#include "engine/core/Log.h"
#include "engine/core/TraceLogSink.h"
#include "engine/core/World.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/services/Haptics.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/Social.h"
#include "engine/settings/Settings.h"
#include "engine/sound/Sound.h"
#include "platform/SessionRecorder.h"

// Outside services that a platform brings itself; any left empty are the session's own.
struct PlatformServices {
    engine::Haptics* haptics = nullptr;    // not owned; outlives the session
    engine::SoundOutput* sound = nullptr;  // not owned; none: sounds show only in the trace
    // The sounds' samples are made by `makeSounds()`, once the output's device has opened,
    // instead of while the session opens (which the first frame waits for).
    bool soundsMadeLater = false;
};

class GameSession {
public:
    // Where the player's mute is kept across launches.
    static constexpr const char* kMutedKey = "Muted";

    GameSession() = default;
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Sets everything up, activates the boot scene and starts the recording asked for. On
    // failure: the exit status to end with (2 for bad arguments or files given, a recording that
    // cannot be written; 1 for a scene that does not load), message printed and kept in
    // openError(). With --watch a build list or boot scene that does not load is no failure:
    // the session opens with no scene, its load error waiting in the world for the live reload.
    std::optional<int> open(const CommandLine& options, const PlatformServices& services = {});
    // Why open() failed ("scenes/Boot.json: /Managers: ..."); empty once it has succeeded.
    const std::string& openError() const { return openError_; }
    engine::World& world() { return *world_; }
    // Why the run must end now with status 1: a scene that failed to load, or a trace or a
    // recording that cannot be written (a full disk, a closed output). Empty while all is well.
    std::string failure();
    // Writes out the last of the recording, if any, as the run ends; failure() then says
    // whether it all reached the file.
    void finishRecording();

    // The recording asked for (options.record), begun as the session opened; the game's app
    // hands it each frame. Null when none was asked for.
    platform::SessionRecorder* recorder() { return recorder_.get(); }

    // Makes the samples of the sounds left for later (PlatformServices::soundsMadeLater).
    void makeSounds();

    // --- a live reload of edited asset files (--watch) ------------------------------------
    // Forgets the templates and animations read so far and reads the build list again; the
    // load error when it does not load (the list read before stays).
    std::string reopenAssets();
    // Unloads every scene, the kept managers too, and starts the game again from the boot
    // scene built afresh, as the session opened; its load error when it does not load.
    std::string restartFromBoot();

    // Result panels opened since the session began.
    static int panelsShown();

private:
    std::optional<int> openTrace(const std::string& target);
    std::optional<int> openSound(const PlatformServices& services);
    // Why the session cannot open, printed for whoever started the program and kept.
    void complain(const std::string& problem);
    // The build list read afresh from the asset folder; false with `error`.
    bool openBuildList(std::string& error);
    // The boot scene, checked to lead to a level; nullptr with `error`.
    std::unique_ptr<engine::Scene> buildBoot(std::string& error);

    engine::ConsoleLogSink console_;
    engine::TraceLogSink traceLog_;
    std::unique_ptr<engine::FileTraceWriter> traceWriter_;
    std::string traceTarget_;
    std::unique_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::JsonLinesAnalytics> analytics_;
    engine::LocalSocial social_;
    engine::TracedHaptics haptics_;
    std::unique_ptr<engine::SoundBank> soundBank_;
    std::unique_ptr<engine::Sound> sound_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::TemplateLibrary> templates_;
    std::unique_ptr<engine::BuildList> buildList_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<platform::SessionRecorder> recorder_;
    std::string openError_;
    bool logAttached_ = false;
    std::uint64_t seed_ = 0;
};
