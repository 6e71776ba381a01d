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
    // The generator is re-seeded from the clock on every frame, before the logo's draws.
    win32::Randomize();
    // The logo is never turned; a fresh opacity factor every frame makes it flicker.
    state.LogoAngle = 0.0f;
    state.LogoAlpha = win32::Rnd();
    // On about every other frame (a draw of 0.5 or less) the logo is loaded again from the
    // resources; a load that fails leaves nothing to draw.
    if (win32::RoundHalfEven(win32::Rnd()) == 0) {
        LogoImage(state).FromResource("PNG", "png");
    }
    // The logo's centre comes from Picture1's outer size, border included, not from its drawing
    // area.
    const PictureSize outer = host.Picture1OuterSize();
    const int cx = LogoCentre(outer.width);
    const int cy = LogoCentre(outer.height);
    // The logo goes onto Picture1's persistent image at its own size, over the stars; the refresh
    // that follows shows it.
    win32::DeviceContext& hDC = host.Picture1HDC();
    imaging::ModImage::DrawImage(LogoImage(state), &hDC, cx, cy, std::nullopt, std::nullopt,
                                 state.LogoAlpha, state.LogoAngle);
}

}  // namespace intro
