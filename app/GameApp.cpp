// A frame of the game and the moment the session's rule is asked.
#include "app/GameApp.h"

#include "game/autoplay/Autoplay.h"

GameApp::GameApp(GameSession& session, StopRule rule) : session_(session), rule_(rule) {}

GameApp::GameApp(GameSession& session, const CommandLine& options, StopRule rule) : GameApp(session, rule) {
    if (options.autoplay) bot_ = std::make_unique<Autoplay>(*options.autoplay == "win");
}

GameApp::~GameApp() = default;

void GameApp::measureFrames(platform::FrameRateMeter& meter, double (*now)()) {
    meter_ = &meter;
    now_ = now;
}

std::optional<platform::RunEnd> GameApp::check(float deltaTime, bool platformEnded) {
    StopRule::Moment now{world().time().time, deltaTime,     GameSession::panelsShown(),
                         session_.failure(),  platformEnded, meter_ && meter_->done()};
    std::optional<StopRule::Stop> stop = rule_.check(now);
    if (!stop) return std::nullopt;
    if (stop->reason != StopRule::Reason::Failure) {
        // A run that ends well ends with its whole recording on disk, or fails.
        session_.finishRecording();
        now.failure = session_.failure();
        if (!now.failure.empty()) stop = rule_.check(now);
    }
    // The bot says where it stood in the level it could not finish.
    if (stop->status == StopRule::kUnfinishedStatus && bot_) stop->message += ": " + bot_->unfinishedLevel(world());
    endedFor_ = stop->reason;
    return platform::RunEnd{stop->status, std::move(stop->message)};
}

std::optional<platform::RunEnd> GameApp::end(float deltaTime) { return check(deltaTime, false); }

// The rule always has an end once the platform has: a normal one, unless something went wrong
// or the run was waiting for a moment that never came.
platform::RunEnd GameApp::platformEnded() { return *check(0, true); }

void GameApp::frame(float deltaTime) {
    engine::World& world = this->world();
    if (bot_) bot_->beforeFrame(world);
    if (platform::SessionRecorder* recorder = session_.recorder()) recorder->beforeFrame(world, deltaTime);
    world.frame(deltaTime);
}

void GameApp::shown() {
    if (meter_) meter_->shown(now_());
}
