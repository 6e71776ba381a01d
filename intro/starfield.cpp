#include "intro/starfield.h"

#include "intro/logo_step.h"
#include "win32/random.h"
#include "win32/ticks.h"

namespace intro {
namespace {

StarfieldState& TheState() {
    static StarfieldState state;
    return state;
}

// 5. Pump, then read the tick count, until it is past the frame's end. Events are pumped at
// least once; between them the thread sleeps in the dispatcher until the next event or the
// moment the count will pass, instead of re-reading the clock in a busy loop.
void WaitForFrameEnd(StarfieldHost& host, std::int64_t frameStart) {
    const std::int64_t frameEnd = frameStart + kFrameMs;
    do {
        host.WaitForEvents(win32::TimeUntilTickCountExceeds(frameEnd));
    } while (win32::GetTickCount() <= frameEnd);
}

}  // namespace

void InitStarfield(StarfieldHost& host) {
    // 1.-2. Show the window (Load runs here), then pump once (Activate runs here).
    host.ShowForm();
    host.PumpEvents();
    // 3. Re-seed from the clock.
    win32::Randomize();
    // 4.-8. Field and stars.
    SetUpStars(host.Picture1ScaleSize());
    // 9.
    RunStarfield(host);
}

void SetUpStars(PictureSize drawingArea) {
    StarfieldState& st = TheState();
    // 4.-5. Centre and MaxDist; 7. BrightScale.
    const FieldGeometry g =
        MakeGeometry(static_cast<float>(drawingArea.width), static_cast<float>(drawingArea.height));
    st.CenterX = g.CenterX;
    st.CenterY = g.CenterY;
    st.MaxDist = g.MaxDist;
    // 6.
    st.Spin = kSpin;
    st.Accel = kAccel;
    st.StarCount = 400;
    st.BrightScale = g.BrightScale;
    // 8. Start-up spawns, in index order.
    for (std::int32_t i = 0; i < st.StarCount; ++i) {
        ResetStar(i, true);
    }
}

void ResetStar(std::int32_t Index, bool Initial) {
    StarfieldState& st = TheState();
    SpawnStar(st.Stars[static_cast<std::size_t>(Index)], st.MaxDist, Initial);
}

void StarPass(win32::DeviceContext& hDC) {
    StarfieldState& st = TheState();
    const std::int32_t last = st.StarCount - 1;
    for (std::int32_t i = 0; i <= last; ++i) {
        Star& s = st.Stars[static_cast<std::size_t>(i)];
        // 1. Erase the previous pixel, whatever was drawn there since.
        win32::SetPixelV(hDC, s.X, s.Y, 0);
        // 2. Move.
        MoveStar(s, st.Accel, st.Spin);
        // 3. Respawn beyond MaxDist.
        if (IsPastMaxDist(s, st.MaxDist)) {
            ResetStar(i, false);
        }
        // 4.-5. Brightness and colour, from the fields as they are now.
        const Channels c = StarChannels(s, Brightness(s, st.BrightScale));
        // 6.-7. Position, then plot.
        PlaceStar(s, st.CenterX, st.CenterY);
        win32::SetPixelV(hDC, s.X, s.Y, ColorRef(c));
    }
}

void RunStarfield(StarfieldHost& host) {
    StarfieldState& st = TheState();
    // The logo's state lives as long as the loop.
    LogoState logo;
    // 0.
    st.StopFlag = false;
    for (;;) {
        // 1.
        st.FrameStart = win32::GetTickCount();
        // 2.
        StarPass(host.Picture1HDC());
        // 3.
        LogoStep(host, logo);
        // 4.
        host.RefreshPicture1();
        // 5. Handlers, closing the window included, run inside this wait.
        WaitForFrameEnd(host, st.FrameStart);
        // 6. Nothing in the program sets StopFlag.
        if (st.StopFlag) {
            host.UnloadForm();
            return;
        }
    }
}

const StarfieldState& State() {
    return TheState();
}

StarfieldState& StateForTest() {
    return TheState();
}

void StopStarfieldForTest() {
    TheState().StopFlag = true;
}

}  // namespace intro
