// Runs the frame loop, stars and logo, for a number of frames over a window-less host, on a
// clock that moves a whole frame per reading. Built with AddressSanitizer by
// run_asan_frames.cmake: any bad access or leak is the sanitizer's report and a failing exit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gdiplus/gdiplus.h"
#include "gdiplus/gdiplus_startup.h"
#include "intro/starfield.h"
#include "tests/support/fake_host.h"
#include "win32/com_stream.h"
#include "win32/random.h"
#include "win32/ticks.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::uintptr_t token = 0;
    const platform::GdiplusStartupInput input;
    platform::GdiplusStartup(&token, &input, nullptr);

    std::int64_t now = 0;
    platform::SetTickSourceForTest([&now] { return now += 6; });
    // Each reload of the logo lets go of the previous stream.
    int reloads = 0;
    platform::SetStreamReleaseHookForTest([&reloads](std::span<const std::uint8_t>) { ++reloads; });

    testing_support::FakeStarfieldHost host;
    platform::Randomize();
    intro::SetUpStars(host.Picture1ScaleSize());
    testing_support::RunFrames(host, frames);

    platform::SetStreamReleaseHookForTest({});
    platform::SetTickSourceForTest({});
    platform::GdiplusShutdown(token);
    const platform::GdipLiveCounts live = platform::GdipLiveCountsForTest();
    std::printf("frames %d, logo loads released %d, live objects %d/%d/%d/%d, streams %d\n",
                host.refreshes, reloads, live.images, live.graphics, live.attributes, live.brushes,
                platform::LiveStreamsForTest());
    const bool clean = live.images + live.graphics + live.attributes + live.brushes +
                           platform::LiveStreamsForTest() ==
                       0;
    const bool reloadedAboutHalf = reloads > frames / 3 && reloads < frames * 2 / 3;
    return host.refreshes == frames && clean && reloadedAboutHalf ? 0 : 1;
}
