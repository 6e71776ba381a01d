// Runs the frame loop, stars and logo, for a number of frames over a window-less host, on a
// clock that moves a whole frame per reading. Built with AddressSanitizer by
// run_asan_frames.cmake: any bad access or leak is the sanitizer's report and a failing exit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "intro/starfield.h"
#include "platform/com_stream.h"
#include "platform/gdiplus.h"
#include "platform/gdiplus_startup.h"
#include "platform/random.h"
#include "platform/ticks.h"

namespace {

class FramesHost : public intro::StarfieldHost {
public:
    explicit FramesHost(int frames) : frames_(frames) {}
    void ShowForm() override {}
    void PumpEvents() override {}
    void WaitForEvents(std::chrono::nanoseconds) override {}
    platform::DeviceContext& Picture1HDC() override { return picture_; }
    intro::PictureSize Picture1ScaleSize() const override { return {318, 95}; }
    intro::PictureSize Picture1OuterSize() const override { return {320, 97}; }
    void RefreshPicture1() override {
        if (++refreshes_ == frames_) {
            intro::StopStarfieldForTest();
        }
    }
    void UnloadForm() override {}
    int Refreshes() const { return refreshes_; }

private:
    platform::PersistentImage picture_{318, 95};
    int frames_;
    int refreshes_ = 0;
};

}  // namespace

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

    FramesHost host(frames);
    platform::Randomize();
    intro::SetUpStars(host.Picture1ScaleSize());
    intro::RunStarfield(host);

    platform::SetStreamReleaseHookForTest({});
    platform::SetTickSourceForTest({});
    platform::GdiplusShutdown(token);
    const platform::GdipLiveCounts live = platform::GdipLiveCountsForTest();
    std::printf("frames %d, logo loads released %d, live objects %d/%d/%d/%d, streams %d\n",
                host.Refreshes(), reloads, live.images, live.graphics, live.attributes,
                live.brushes, platform::LiveStreamsForTest());
    const bool clean = live.images + live.graphics + live.attributes + live.brushes +
                           platform::LiveStreamsForTest() ==
                       0;
    const bool reloadedAboutHalf = reloads > frames / 3 && reloads < frames * 2 / 3;
    return host.Refreshes() == frames && clean && reloadedAboutHalf ? 0 : 1;
}
