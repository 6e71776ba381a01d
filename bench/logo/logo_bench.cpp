// The logo step and one frame's own work. Target: one frame's own work (star pass and logo
// step, the logo decoded again on about half of the frames) at most 0.15 ms on average.
#include <benchmark/benchmark.h>

#include <optional>

#include "imaging/bitmap.h"
#include "intro/logo_step.h"
#include "intro/starfield.h"
#include "tests/support/fake_host.h"
#include "win32/random.h"

namespace {

// The logo step as the program runs it: a fresh seed, and a reload on about half the frames.
void BM_LogoStep(benchmark::State& state) {
    testing_support::FakeStarfieldHost host;
    intro::LogoState logo;
    for (auto _ : state) {
        intro::LogoStep(host, logo);
    }
}
BENCHMARK(BM_LogoStep);

// The step with its reload draw forced: every frame decodes (reload), or none does (draw only).
void BM_LogoStepForced(benchmark::State& state) {
    const float reloadDraw = state.range(0) != 0 ? 0.25f : 0.75f;
    testing_support::FakeStarfieldHost host;
    intro::LogoState logo;
    logo.LogoImage.emplace();
    logo.LogoImage->FromResource("PNG", "png");
    for (auto _ : state) {
        win32::FeedDrawsForTest({0.5f, reloadDraw});
        intro::LogoStep(host, logo);
    }
}
BENCHMARK(BM_LogoStepForced)->ArgName("reload")->Arg(1)->Arg(0);

// Decoding the logo from the program's resources alone.
void BM_LogoDecode(benchmark::State& state) {
    imaging::Bitmap image;
    for (auto _ : state) {
        image.FromResource("PNG", "png");
        benchmark::DoNotOptimize(image.Handle());
    }
}
BENCHMARK(BM_LogoDecode);

// One frame's own work: the star pass over 400 stars, then the logo step.
void BM_FrameOwnWork(benchmark::State& state) {
    testing_support::FakeStarfieldHost host;
    intro::LogoState logo;
    win32::Randomize();
    intro::SetUpStars(host.Picture1ScaleSize());
    for (auto _ : state) {
        intro::StarPass(host.image.hDC());
        intro::LogoStep(host, logo);
    }
}
BENCHMARK(BM_FrameOwnWork);

}  // namespace
