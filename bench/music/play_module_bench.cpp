// The time a play request takes on the calling thread: loading the tune, starting SDL's audio
// and opening the output (or giving up on it). Each run starts from a fresh player, as the
// program's one request at start-up does. SDL_DISKAUDIOFILE goes to /dev/null for the disk
// driver.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "music/player_linux.h"
#include "resources/resource_index.h"

namespace {

struct Output {
    const char* driver;
    const char* device;
};

void PlayRequest(benchmark::State& state, Output output) {
    // An empty name leaves the choice to SDL, as on a user's machine.
    const auto set = [](const char* name, const char* value) {
        *value ? setenv(name, value, 1) : unsetenv(name);
    };
    set("SDL_AUDIODRIVER", output.driver);
    set("AUDIODEV", output.device);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    const auto tune = resources::FindOwnResource(win32::kTypeRcData, 1).value();
    bool played = false;
    for (auto _ : state) {
        music::Player player;
        const auto start = std::chrono::steady_clock::now();
        played = player.Play(tune);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.SetLabel(played ? "playing" : "silent");
}

BENCHMARK_CAPTURE(PlayRequest, dummy_output, Output{"dummy", ""})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(PlayRequest, disk_output, Output{"disk", ""})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(PlayRequest, alsa_without_card, Output{"alsa", "hw:31,0"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(PlayRequest, sdl_default_choice, Output{"", ""})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(PlayRequest, no_driver, Output{"no-such-driver", ""})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
