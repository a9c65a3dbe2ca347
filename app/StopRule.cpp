// The order of the reasons decides between two that hold at once: a failure always wins, the
// measured frames are reported even when the window closes with the last of them, and the
// screenshot's frame is taken even when the time asked for has passed with it.
#include "app/StopRule.h"

#include "engine/core/NumberText.h"

StopRule StopRule::forRun(const CommandLine& options, bool recordedFrames) {
    StopRule rule;
    bool endsByItself = options.levels || options.screenshot || recordedFrames;
    rule.maxSeconds_ = options.maxSeconds;
    if (!rule.maxSeconds_ && options.headless && !endsByItself) rule.maxSeconds_ = kDefaultHeadlessSeconds;
    rule.levels_ = options.levels;
    if (options.screenshot) rule.screenshotAt_ = options.screenshotAt;
    rule.measuresFrames_ = options.reportFps;
    rule.botPlaysLevels_ = options.autoplay && options.levels;
    return rule;
}

std::optional<StopRule::Reason> StopRule::reasonAt(const Moment& now) const {
    if (!now.failure.empty()) return Reason::Failure;
    if (measuresFrames_ && now.framesMeasured) return Reason::FramesMeasured;
    if (now.platformEnded) return Reason::PlatformEnded;
    // The frame nearest the moment asked for: steps rarely add up to it exactly.
    if (screenshotAt_ && now.time >= *screenshotAt_ - now.step / 2) return Reason::ScreenshotTime;
    if (maxSeconds_ && now.time >= *maxSeconds_ - 1e-9) return Reason::TimeUp;
    if (levels_ && now.panels >= *levels_) return Reason::LevelsPlayed;
    return std::nullopt;
}

std::optional<StopRule::Stop> StopRule::check(const Moment& now) const {
    std::optional<Reason> reason = reasonAt(now);
    if (!reason) return std::nullopt;
    if (*reason == Reason::Failure) return Stop{*reason, 1, now.failure};
    if (screenshotAt_ && *reason != Reason::ScreenshotTime) {
        using engine::NumberText;
        return Stop{*reason, 1,
                    "the run ended at " + NumberText::fixed(now.time, 2) + " s, before the screenshot time " +
                        NumberText::fixed(*screenshotAt_, 2) + " s; no picture saved"};
    }
    if (measuresFrames_ && *reason != Reason::FramesMeasured) {
        const char* why = *reason == Reason::PlatformEnded ? "the window closed" : "the run ended";
        return Stop{*reason, 1, std::string(why) + " before frame 660; no frame rate to report"};
    }
    if (botPlaysLevels_ && *reason == Reason::TimeUp && now.panels < *levels_) {
        using engine::NumberText;
        return Stop{*reason, kUnfinishedStatus,
                    "the bot's run ended at " + NumberText::fixed(now.time, 2) + " s with " +
                        std::to_string(now.panels) + " of " + std::to_string(*levels_) + " result panels shown"};
    }
    return Stop{*reason, 0, {}};
}
