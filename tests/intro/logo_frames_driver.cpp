// Runs the frame loop, stars and logo, for a number of frames over a window-less host, on a
// clock that moves a whole frame per reading. Built with AddressSanitizer by
// run_asan_frames.cmake: any bad access or leak is the sanitizer's report and a failing exit.
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "intro/logo_step.h"
#include "intro/starfield.h"
#include "resources/resource_index.h"
#include "tests/support/fake_host.h"
#include "win32/random.h"
#include "win32/round_half_even.h"
#include "win32/ticks.h"

namespace {

// Whether every opaque pixel of the logo stands white where the logo step centres it.
bool LogoStandsInThePicture(const testing_support::FakeStarfieldHost& host) {
    const auto png = resources::FindOwnResource("PNG", "PNG");
    QImage logo;
    logo.loadFromData(png->data(), static_cast<int>(png->size()), "PNG");
    const intro::PictureSize outer = host.Picture1OuterSize();
    const int left = win32::RoundHalfEven(intro::LogoCentre(outer.width) - logo.width() / 2.0);
    const int top = win32::RoundHalfEven(intro::LogoCentre(outer.height) - logo.height() / 2.0);
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            if (qAlpha(logo.pixel(x, y)) == 255 && host.Pixel(left + x, top + y) != 0xFFFFFFFFu) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::int64_t now = 0;
    win32::SetTickSourceForTest([&now] { return now += 6; });

    testing_support::FakeStarfieldHost host;
    win32::Randomize();
    intro::SetUpStars(host.Picture1ScaleSize());
    testing_support::RunFrames(host, frames);

    win32::SetTickSourceForTest({});
    const bool logoDrawn = LogoStandsInThePicture(host);
    std::printf("frames %d, logo drawn %s\n", host.refreshes, logoDrawn ? "yes" : "no");
    return host.refreshes == frames && logoDrawn ? 0 : 1;
}
