#include "intro/logo_step.h"

#include <cmath>
#include <optional>

#include "imaging/mod_image.h"
#include "win32/random.h"
#include "win32/round_half_even.h"

namespace intro {
namespace {

// Keeps seven significant decimal digits, as a 32-bit float shows itself as text.
double SevenDigits(float value) {
    if (value == 0.0f || !std::isfinite(value)) {
        return value;
    }
    const double scale = std::pow(
        10.0, 6 - static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value))))));
    return std::nearbyint(static_cast<double>(value) * scale) / scale;
}

imaging::Bitmap& LogoImage(LogoState& state) {
    if (!state.LogoImage) {
        state.LogoImage.emplace();
    }
    return *state.LogoImage;
}

}  // namespace

int LogoCentre(int outerSize) {
    return win32::RoundHalfEven(SevenDigits(static_cast<float>(outerSize) / 2.0f));
}

void LogoStep(StarfieldHost& host, LogoState& state) {
    // 1. A new seed every frame.
    win32::Randomize();
    // 2.-3. No turn; this frame's opacity factor.
    state.LogoAngle = 0.0f;
    state.LogoAlpha = win32::Rnd();
    // 4.-5. A draw of 0.5 or less reloads the logo; a failed load leaves nothing to draw.
    if (win32::RoundHalfEven(win32::Rnd()) == 0) {
        LogoImage(state).FromResource("PNG", "png");
    }
    // 6. The centre, from Picture1's outer size (border included).
    const PictureSize outer = host.Picture1OuterSize();
    const int cx = LogoCentre(outer.width);
    const int cy = LogoCentre(outer.height);
    // 7.-9. Draw onto Picture1's persistent image, at the image's own size.
    win32::DeviceContext& hDC = host.Picture1HDC();
    imaging::ModImage::DrawImage(LogoImage(state), &hDC, cx, cy, std::nullopt, std::nullopt,
                                 state.LogoAlpha, state.LogoAngle);
}

}  // namespace intro
