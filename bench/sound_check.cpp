// The sound check: how the game's mix measures. With no arguments, every sound of the real list
// and a stretch of the music played alone through the game's mixer (loudness, peak, offset
// from zero; the music's longest silence). With `--session`, the bot plays levels in a real
// window on a virtual display of its own, heard through SDL's disk audio driver, and the whole
// recording is measured; `--file F` measures such a recording (mono floats) again.
//   sound_check [--session [--autoplay win|lose] [--levels N] [--keep FILE]] [--file FILE]
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameSession.h"
#include "app/StopRule.h"
#include "engine/core/Assets.h"
#include "engine/sound/SoundBank.h"
#include "engine/sound/SoundMaster.h"
#include "engine/sound/SoundMixer.h"
#include "platform/sdl/SdlRun.h"
#include "platform/sdl/SdlSpeakers.h"
#include "tests/kit/SoundMeasures.h"
#include "tests/kit/VirtualDisplay.h"

namespace {

using engine::SoundClip;

// `seconds` of what the mixer plays with `clip` started alone (looping music keeps going).
std::vector<float> playedAlone(const SoundClip& clip, double seconds) {
    engine::SoundMixer mixer;
    if (clip.loops) mixer.playMusic(clip);
    else
        mixer.play(clip);
    std::vector<float> out(static_cast<std::size_t>(seconds * SoundClip::kSampleRate));
    mixer.mix(out.data(), static_cast<int>(out.size()));
    return out;
}

int checkEverySound() {
    engine::Assets::setRoot(SKYHOST_SOURCE_DIR "/assets");
    std::string error;
    auto bank = engine::SoundBank::open(true, error);
    if (!bank) {
        std::fprintf(stderr, "sound_check: %s\n", error.c_str());
        return 1;
    }
    // The offset is the mean over the sound's whole length (the music's: each second).
    std::printf("%-12s %8s %7s %8s %10s\n", "sound", "LUFS", "peak", "offset", "silence");
    for (const auto& [name, clip] : bank->clips()) {
        // A sound alone, with room for the mix's short delay; the music over two loops.
        std::vector<float> heard = playedAlone(clip, clip.loops ? 2 * clip.seconds : clip.seconds + 0.05);
        std::printf("%-12s %8.1f %7.3f %8.4f", name.c_str(), testkit::loudnessLufs(heard), testkit::peakOf(heard),
                    testkit::largestOffset(heard));
        // The music's longest silence, past the mix's short delay at the start.
        if (clip.loops)
            std::printf(" %8.0f ms",
                        testkit::longestSilence({heard.begin() + engine::SoundMaster::kDelay, heard.end()}) * 1000);
        std::printf("\n");
    }
    return 0;
}

std::vector<float> readSamples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    return samples;
}

int checkRecording(const std::string& file) {
    std::vector<float> heard = readSamples(file);
    if (heard.empty()) {
        std::fprintf(stderr, "sound_check: %s holds no samples\n", file.c_str());
        return 1;
    }
    std::printf("%s: %.1f s\n", file.c_str(), static_cast<double>(heard.size()) / SoundClip::kSampleRate);
    std::printf("  peak %.4f, full-scale samples %zu\n", testkit::peakOf(heard), testkit::fullScaleCount(heard));
    std::printf("  largest offset over a 1 s window %.4f\n", testkit::largestOffset(heard));
    // Silence counts from the first sound heard to the last: the device runs a moment before the
    // music starts and after the game has ended.
    auto audible = [](float x) { return std::abs(x) >= 0.001f; };
    auto first = std::find_if(heard.begin(), heard.end(), audible);
    auto last = std::find_if(heard.rbegin(), heard.rend(), audible).base();
    std::printf("  loudness %.1f LUFS, longest silence while playing %.0f ms\n", testkit::loudnessLufs(heard),
                testkit::longestSilence(std::vector<float>(first, last)) * 1000);
    return 0;
}

// The bot plays `options` in a window, heard by the disk driver into `file`.
int recordSession(CommandLine options, const std::string& file) {
    testkit::VirtualDisplay display(600, 1000);
    if (display.name().empty()) {
        std::fprintf(stderr, "sound_check: Xvfb could not be started\n");
        return 1;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("skyhost-sound-check-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    options.dataDir = data.string();
    options.assetsDir = SKYHOST_SOURCE_DIR "/assets";
    options.seed = 7;

    platform::sdl::SdlSpeakers speakers;
    int status = 0;
    {
        GameSession session;
        PlatformServices services;
        services.sound = &speakers;
        services.soundsMadeLater = true;
        if (auto failed = session.open(options, services)) return *failed;
        GameApp app(session, options, StopRule::forRun(options));
        platform::sdl::RunOptions run;
        run.afterFirstShown = [&] {
            std::string problem;
            if (!speakers.open(problem)) {
                std::fprintf(stderr, "sound_check: no sound: %s\n", problem.c_str());
                return;
            }
            session.makeSounds();
            speakers.start();
        };
        status = platform::sdl::run(app, run).status;
    }
    std::filesystem::remove_all(data);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    bool session = false;
    std::string file;
    CommandLine options;
    options.autoplay = "win";
    options.levels = 8;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--session") session = true;
        else if (a == "--autoplay" && i + 1 < argc)
            options.autoplay = argv[++i];
        else if (a == "--levels" && i + 1 < argc)
            options.levels = std::max(1, std::atoi(argv[++i]));
        else if ((a == "--keep" || a == "--file") && i + 1 < argc)
            file = argv[++i];
        else {
            std::fprintf(stderr, "usage: sound_check [--session [--autoplay win|lose] [--levels N] [--keep FILE]]"
                                 " [--file FILE]\n");
            return 2;
        }
    }
    if (!session) return file.empty() ? checkEverySound() : checkRecording(file);
    if (file.empty()) file = (std::filesystem::temp_directory_path() / "skyhost-sound-check.raw").string();
    if (int status = recordSession(options, file)) return status;
    return checkRecording(file);
}
