// One star pass of 400 stars over the 318 x 95 drawing area: 800 pixel writes, 400 cosines and
// sines. The loop runs the field on and on, so respawns come at their natural rate.
#include <benchmark/benchmark.h>

#include "intro/starfield.h"
#include "win32/device_context_linux.h"
#include "win32/random.h"

namespace {

void BM_StarPass(benchmark::State& state) {
    win32::SeedRandom(1);
    intro::SetUpStars({318, 95});
    win32::DeviceContext picture(318, 95);
    for (auto _ : state) {
        intro::StarPass(picture);
        benchmark::DoNotOptimize(picture.Bits());
        benchmark::ClobberMemory();
    }
    state.counters["stars"] = static_cast<double>(intro::State().StarCount);
}
BENCHMARK(BM_StarPass)->Unit(benchmark::kMicrosecond);

}  // namespace
