// What making the game's sounds at start-up costs: the instruments' notes rendered by the
// synthesizer, then the two music loops and the two effects put together from them. The sound
// owner does all of it once, when the entry scene creates it; the goal is a few milliseconds.

#include <benchmark/benchmark.h>

#include "engine/AudioClip.h"
#include "game/host/SoundBank.h"

namespace {

void BM_SoundBankEverything(benchmark::State& state) {
  for (auto _ : state) {
    const game::SoundBank bank;
    engine::AudioClip clips[] = {bank.islandTune(), bank.rainLoop(), bank.itemClickedPop(), bank.endstoryJingle()};
    benchmark::DoNotOptimize(clips);
  }
}
BENCHMARK(BM_SoundBankEverything)->Unit(benchmark::kMillisecond);

void BM_SoundBankInstruments(benchmark::State& state) {
  for (auto _ : state) {
    const game::SoundBank bank;
    benchmark::DoNotOptimize(&bank);
  }
}
BENCHMARK(BM_SoundBankInstruments)->Unit(benchmark::kMillisecond);

void BM_SoundBankRainLoop(benchmark::State& state) {
  const game::SoundBank bank;
  for (auto _ : state) {
    engine::AudioClip clip = bank.rainLoop();
    benchmark::DoNotOptimize(clip);
  }
}
BENCHMARK(BM_SoundBankRainLoop)->Unit(benchmark::kMillisecond);

void BM_SoundBankIslandTune(benchmark::State& state) {
  const game::SoundBank bank;
  for (auto _ : state) {
    engine::AudioClip clip = bank.islandTune();
    benchmark::DoNotOptimize(clip);
  }
}
BENCHMARK(BM_SoundBankIslandTune)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
