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

// Pumps the window's events, then reads the tick count, until it is past the frame's end. Events
// are pumped at least once; between them the thread sleeps in the dispatcher until the next event
// or the moment the count will pass, instead of re-reading the clock in a busy loop.
void WaitForFrameEnd(StarfieldHost& host, std::int64_t frameStart) {
    const std::int64_t frameEnd = frameStart + kFrameMs;
    do {
        host.WaitForEvents(win32::TimeUntilTickCountExceeds(frameEnd));
    } while (win32::GetTickCount() <= frameEnd);
}

}  // namespace

void InitStarfield(StarfieldHost& host) {
    // Showing the window runs its Load handler; the one pump after it runs Activate, which reads
    // the settings file and starts the tune before the first star is set up.
    host.ShowForm();
    host.PumpEvents();
    // Seeded from the clock, so that every run shows a field of its own.
    win32::Randomize();
    SetUpStars(host.Picture1ScaleSize());
    // From here on the frame loop is the program's event loop, for as long as the program runs.
    RunStarfield(host);
}

void SetUpStars(PictureSize drawingArea) {
    StarfieldState& st = TheState();
    // The centre, how far a star flies before it starts again, and how fast it brightens on the
    // way all follow from the drawing area's size.
    const FieldGeometry g =
        MakeGeometry(static_cast<float>(drawingArea.width), static_cast<float>(drawingArea.height));
    st.CenterX = g.CenterX;
    st.CenterY = g.CenterY;
    st.MaxDist = g.MaxDist;
    st.Spin = kSpin;
    st.Accel = kAccel;
    st.StarCount = 400;
    st.BrightScale = g.BrightScale;
    // Every star spawns once, in index order, taking its draws from the generator in turn: the
    // seed alone fixes the first field.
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
        // The pixel plotted last frame goes black, whatever was drawn over it since (the logo).
        win32::SetPixelV(hDC, s.X, s.Y, 0);
        MoveStar(s, st.Accel, st.Spin);
        // A star that flew past MaxDist starts again near the centre.
        if (IsPastMaxDist(s, st.MaxDist)) {
            ResetStar(i, false);
        }
        // Brightness and colour come from the star as it is now, after a respawn as well.
        const Channels c = StarChannels(s, Brightness(s, st.BrightScale));
        PlaceStar(s, st.CenterX, st.CenterY);
        win32::SetPixelV(hDC, s.X, s.Y, ColorRef(c));
    }
}

void RunStarfield(StarfieldHost& host) {
    StarfieldState& st = TheState();
    // The logo's state lives as long as the loop.
    LogoState logo;
    st.StopFlag = false;
    for (;;) {
        st.FrameStart = win32::GetTickCount();
        StarPass(host.Picture1HDC());
        LogoStep(host, logo);
        host.RefreshPicture1();
        // The window's handlers, closing it included, run inside this wait: it is the program's
        // one event pump once the loop runs.
        WaitForFrameEnd(host, st.FrameStart);
        // Nothing in the program sets StopFlag; tests do, to end the loop.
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
