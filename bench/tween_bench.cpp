// How much a frame costs the tween library: stepping many waiting sequences, and the churn of
// short delays that the scene flow and level scripts start and finish all the time.

#include <benchmark/benchmark.h>

#include "tween/Manager.h"
#include "tween/Sequence.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One frame with `n` sequences waiting on long delays (nothing fires).
void BM_UpdateWaitingSequences(benchmark::State& state) {
  tween::Manager manager;
  int fired = 0;
  for (int i = 0; i < state.range(0); ++i) {
    tween::Sequence::create()->appendInterval(1e9).appendCallback([&fired] { ++fired; });
  }
  for (auto _ : state) manager.update(kFrame, kFrame);
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateWaitingSequences)->Arg(10)->Arg(100)->Arg(1000);

// A delay started, run to its callback and released, as a level script does on a drop.
void BM_DelayLifecycle(benchmark::State& state) {
  tween::Manager manager;
  int fired = 0;
  for (auto _ : state) {
    tween::Sequence::create()->appendInterval(0.0).appendCallback([&fired] { ++fired; });
    manager.update(kFrame, kFrame);
  }
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_DelayLifecycle);

}  // namespace

BENCHMARK_MAIN();
