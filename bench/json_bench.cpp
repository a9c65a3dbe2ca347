// Cost of reading JSON data files: one object of many keys, written in shuffled key order as a
// settings file that has grown large would be (the whole document read, then found by key),
// and a shipped scene file. The objects' keys are put in order once, so the time per key grows
// with the log of their number.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/scene/JsonText.h"

namespace {

using namespace engine;

// {"k<n>": n, ...} with `count` keys, in an order that is neither sorted nor reversed.
std::string manyKeys(std::size_t count) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t key = (i * 7919) % count;
        if (i > 0) text += ",\n";
        text += "\"k" + std::to_string(key) + "\": " + std::to_string(i);
    }
    return text + "}";
}

void BM_ReadObjectOfManyKeys(benchmark::State& state) {
    const std::string text = manyKeys(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        JsonValue value;
        std::string error;
        if (!JsonText::parse(text, value, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(value.find("k1"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadObjectOfManyKeys)->Arg(1000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ReadShippedScene(benchmark::State& state) {
    Assets::setRoot(SKYHOST_ASSETS_DIR);
    auto text = Assets::read("scenes/Boarding.json");
    if (!text) {
        state.SkipWithError("scenes/Boarding.json cannot be read");
        return;
    }
    for (auto _ : state) {
        JsonValue value;
        std::string error;
        benchmark::DoNotOptimize(JsonText::parse(*text, value, error));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text->size()));
}
BENCHMARK(BM_ReadShippedScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
