// skyhost in the browser: reads the player's saved files in, opens the same game session as the
// desktop (settings, services, scenes, boot scene) and hands it to the browser's frame loop; the
// later levels' files download once the first frame is drawn.
// `?trace=1` in the page's address writes the trace to the console; `?level=L` stores "Level" = L
// before the boot scene starts, as `--level` does; `?record=1` records the session for a
// headless replay and offers the recording for download. For pictures that match a headless
// run's: `?seed=N` is the random seed, as `--seed`, and `?hold=N` plays N frames on the fixed
// step and holds (platform/web/FrameHold.h). `?maxscale=N` lets the drawing buffer follow the
// device pixel ratio up to N instead of WebCanvas's default cap.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameSession.h"
#include "engine/core/Assets.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/settings/Settings.h"
#include "engine/settings/UserDataWrites.h"
#include "platform/UserDataFolder.h"
#include "platform/web/VibrationHaptics.h"
#include "platform/web/WebDataFolder.h"
#include "platform/web/WebLaterFiles.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebRecording.h"
#include "platform/web/WebRun.h"
#include "platform/web/WebSpeakers.h"

namespace {

// Where the page's packed files sit in emscripten's file system (see skyhost_web_site).
constexpr const char* kAssets = "/assets";
constexpr const char* kFont = "/fonts/Quicksand-Bold.atlas";
// The asset files the site packs apart, downloaded once the first frame is drawn: the scenes
// of the levels after the first and what only they use, comma-separated (see skyhost_web_site).
constexpr std::string_view kLaterFiles = SKYHOST_LATER_FILES;
// As high as `--level` goes on the command line.
constexpr int kHighestLevel = 1000000000;
// The highest cap on the device pixel ratio the address takes: past any phone's.
constexpr int kHighestPixelRatio = 8;
// The highest seed or frame count the address takes.
constexpr int kHighestNumber = 2147483647;

// The session and its services last as long as the page.
platform::web::VibrationHaptics vibration;
platform::web::WebSpeakers speakers;
GameSession session;
std::optional<GameApp> app;
std::optional<int> heldFrames;

std::vector<std::string> laterFiles() {
    std::vector<std::string> files;
    for (std::size_t at = 0; at < kLaterFiles.size();) {
        std::size_t comma = std::min(kLaterFiles.find(',', at), kLaterFiles.size());
        files.emplace_back(kLaterFiles.substr(at, comma - at));
        at = comma + 1;
    }
    return files;
}

void startGame() {
    CommandLine options;
    options.assetsDir = kAssets;
    if (platform::web::WebPage::flag("trace")) options.trace = "-";
    if (platform::web::WebPage::flag("record")) options.record = platform::web::WebRecording::kPath;
    options.level = platform::web::WebPage::number("level", 1, kHighestLevel);
    if (auto seed = platform::web::WebPage::number("seed", 0, kHighestNumber)) options.seed = *seed;
    engine::UserDataWrites::setListener(&platform::web::WebDataFolder::written);
    speakers.open();
    // The sounds are made once the first frame is on the page: the player sees the game a
    // twentieth of a second sooner, and nothing can be heard before the first touch anyway.
    if (session.open(options, {&vibration, &speakers, /*soundsMadeLater=*/true})) {
        // A scene file that does not load is named with its object and field, as --check names it.
        const std::string& why = session.openError();
        platform::web::WebPage::showMessage((why.empty()
                                                 ? std::string("The game could not start; the console says why.")
                                                 : "The game could not start:\n" + why)
                                                .c_str());
        return;
    }
    if (platform::SessionRecorder* recorder = session.recorder()) platform::web::WebRecording::offer(*recorder);
    platform::web::RunOptions run;
    run.fontPath = kFont;
    run.holdAfterFrames = heldFrames;
    run.fixedStep = options.step;
    run.maxPixelRatio = platform::web::WebPage::number("maxscale", 1, kHighestPixelRatio);
    run.afterFirstShown = [] {
        session.makeSounds();
        speakers.soundsMade();
        if (!heldFrames) platform::web::WebLaterFiles::fetch(kAssets);
    };
    app.emplace(session, StopRule::forRun(options));
    platform::web::run(*app, run);
}

}  // namespace

int main() {
    // The page stays alive after main returns; the game starts once the saved files are in.
    // A held run (`?hold=`) plays the frames a headless run plays, so its levels may not wait
    // for their scenes: it starts once the later files are in too.
    engine::Assets::expectLater(laterFiles());
    heldFrames = platform::web::WebPage::number("hold", 0, kHighestNumber);
    using engine::JsonLinesAnalytics;
    platform::web::WebDataFolder::mount({platform::defaultUserDataFolder(),
                                         {engine::Settings::kFileName},
                                         {JsonLinesAnalytics::kFileName,
                                          JsonLinesAnalytics::olderPathOf(JsonLinesAnalytics::kFileName)}},
                                        heldFrames ? +[] { platform::web::WebLaterFiles::fetch(kAssets, &startGame); }
                                                   : &startGame);
    return 0;
}
