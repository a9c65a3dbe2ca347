// The game as every run loop drives it: each frame the autoplay bot and the session's recorder
// see the frame's input before the world moves, and the session's one StopRule says when the run
// is over. The headless program, the window and the browser each run one of these.
#pragma once

#include <memory>
#include <optional>

#include "app/GameSession.h"
#include "app/StopRule.h"
#include "platform/App.h"
#include "platform/FrameRateMeter.h"

class Autoplay;

class GameApp final : public platform::App {
public:
    // Played by a person only (the browser: a build that never asks for the bot carries none).
    GameApp(GameSession& session, StopRule rule);
    // With --autoplay the bot plays too, before each frame.
    GameApp(GameSession& session, const CommandLine& options, StopRule rule);
    ~GameApp() override;

    // With --report-fps: every frame shown is counted on `meter`, timed by `now`, and the run
    // ends once the meter has its frames.
    void measureFrames(platform::FrameRateMeter& meter, double (*now)());

    engine::World& world() override { return session_.world(); }
    std::optional<platform::RunEnd> end(float deltaTime) override;
    platform::RunEnd platformEnded() override;
    void frame(float deltaTime) override;
    void shown() override;

    // Why the run ended, once it has.
    std::optional<StopRule::Reason> endedFor() const { return endedFor_; }

private:
    std::optional<platform::RunEnd> check(float deltaTime, bool platformEnded);

    GameSession& session_;
    StopRule rule_;
    std::unique_ptr<Autoplay> bot_;
    platform::FrameRateMeter* meter_ = nullptr;
    double (*now_)() = nullptr;
    std::optional<StopRule::Reason> endedFor_;
};
