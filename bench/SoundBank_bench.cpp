// What making the game's sounds costs: the instruments' notes rendered by the synthesizer, then
// the two music loops and the effects put together from them. The sound owner makes each clip
// when it is first played, so BM_SoundBankFirstPlay says what a first play waits for: the clip
// and the instruments it is the first to play, from a fresh bank.

#include <benchmark/benchmark.h>

#include "engine/AudioClip.h"
#include "game/core/SoundEffects.h"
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
    bank.prepareInstruments();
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

// The effect game::sfx::kAll[N], made from a fresh bank.
void BM_SoundBankFirstPlay(benchmark::State& state) {
  const char* name = game::sfx::kAll[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(name);
  for (auto _ : state) {
    const game::SoundBank bank;
    engine::AudioClip clip = bank.effect(name);
    benchmark::DoNotOptimize(clip);
  }
}
BENCHMARK(BM_SoundBankFirstPlay)->DenseRange(0, static_cast<int>(game::sfx::kAll.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
