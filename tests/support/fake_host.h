#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "intro/starfield_host.h"
#include "tests/support/test_picture.h"

namespace testing_support {

// A window for the starfield with no window behind it: Picture1 is a plain persistent image of
// 318 x 95 (320 x 97 outside), every call is logged, and the frame loop is stopped after a
// given number of refreshes.
class FakeStarfieldHost : public intro::StarfieldHost {
public:
    void ShowForm() override { calls.push_back("show"); }
    void PumpEvents() override;
    void WaitForEvents(std::chrono::nanoseconds maxWait) override;
    win32::DeviceContext& Picture1HDC() override { return image.hDC(); }
    intro::PictureSize Picture1ScaleSize() const override {
        return {image.Width(), image.Height()};
    }
    intro::PictureSize Picture1OuterSize() const override {
        return {image.Width() + 2, image.Height() + 2};
    }
    void RefreshPicture1() override;
    void UnloadForm() override { calls.push_back("unload"); }

    // Opaque 0xFFRRGGBB pixel of the image.
    std::uint32_t Pixel(int x, int y) const { return image.Pixel(x, y); }

    TestPicture image{318, 95};
    std::vector<std::string> calls;
    std::vector<std::chrono::nanoseconds> waits;
    int refreshes = 0;
    // The frame loop stops at the end of the frame with this refresh.
    int stopAtRefresh = 1;
    // Hooks: what a pump or wait does (dispatching, advancing a fake clock), what a refresh does.
    std::function<void(std::chrono::nanoseconds)> onWait;
    std::function<void()> onRefresh;
    // Real events go through the platform's pump and wait instead of being only logged.
    bool realEvents = false;
};

// Runs n frames of the frame loop on host, on the state as it is.
void RunFrames(FakeStarfieldHost& host, int n);

// The platform's own event pump and wait, for a host with real events (fake_host_linux.cpp,
// fake_host_windows.cpp).
void PumpPlatformEvents();
void WaitForPlatformEvents(std::chrono::nanoseconds maxWait);

}  // namespace testing_support
