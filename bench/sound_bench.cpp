// Cost of the game's sound: making every sound of the real list from its recipe (what start-up
// pays on a machine that plays sound), and mixing a 60th of a second with the music and a few
// sounds playing, as the audio device asks for it. Mixing allocates nothing.
#include <benchmark/benchmark.h>

#include "tests/kit/AllocationCount.h"

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/sound/SoundBank.h"
#include "engine/sound/SoundMixer.h"

namespace {

using namespace engine;

std::unique_ptr<SoundBank> openRealSounds() {
    Assets::setRoot(SKYHOST_ASSETS_DIR);
    std::string error;
    return SoundBank::open(true, error);
}

void BM_MakeEverySound(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        auto bank = openRealSounds();
        if (!bank) {
            state.SkipWithError("the sound list does not open");
            return;
        }
        samples = 0;
        for (const auto& [name, clip] : bank->clips()) samples += clip.samples.size();
    }
    state.counters["seconds of sound"] = static_cast<double>(samples) / SoundClip::kSampleRate;
}
BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond);

void BM_MixAFrameOfMusicAndSounds(benchmark::State& state) {
    auto bank = openRealSounds();
    if (!bank) {
        state.SkipWithError("the sound list does not open");
        return;
    }
    SoundMixer mixer;
    mixer.playMusic(*bank->find("music"));
    std::vector<float> out(735);
    const char* sounds[] = {"clap", "pickup", "success", "spill"};
    std::uint64_t before = allocationCount;
    int i = 0;
    for (auto _ : state) {
        if (i % 20 == 0) mixer.play(*bank->find(sounds[(i / 20) % 4]));
        ++i;
        mixer.mix(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixAFrameOfMusicAndSounds);

}  // namespace

BENCHMARK_MAIN();
