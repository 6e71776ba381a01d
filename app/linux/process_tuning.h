#pragma once

// The window program's tuning: what it does only so that it starts sooner or uses less memory or
// processor time than the plain code would. Each stays only while it buys about 5 % or more of
// the figure it aims at, measured with bench/compare.sh against the same tree without it
// (medians of paired runs of 5 s under Xvfb, with / without). Start-up steps, memory settings
// and font or icon tweaks that bought less were removed; the git log gives their figures.
//
// - fontconfig's configuration loaded on a thread of its own while the window system loads
//   (WarmUpFonts, below): exec to first frame 52.3 / 55.9 ms (24 rounds).
// - No session bus for the accessibility bridge (SetEnvironment, below): exec to first frame
//   51.8 / 55.5 ms (16 rounds). Without a bus address, D-Bus forks the process to run its bus
//   launcher while the window starts; where the launcher is installed it starts a bus daemon
//   that outlives the program, which no screen reader listens to.
// - The window icon set at the first refresh, not as the window is built (Form1::ShowPicture1
//   in app/linux/form1.cpp): exec to first frame 49.8 / 52.0 ms (16 rounds).
// - The logo, a PNG, read by Qt's PNG reader named rather than recognised by its content, which
//   loads every image plugin and the libraries behind them first (imaging/decoded_image_linux.cpp):
//   exec to first frame 48.3 / 49.4 ms (24 rounds; 47.8 / 49.1 in 12 more). This buys less than
//   5 % but is kept: it is the plain way to read a file whose format is known.
// - The window icon decoded for each size the window system asks for and not kept
//   (app/linux/app_identity.cpp): Anonymous 3.69 / 4.04 MB (8 rounds).
// - The picture sent to the X server straight from its persistent image, through a window of its
//   own (widgets/linux/x11_picture_surface.h): CPU 2.34 / 3.10 % of a core (8 rounds).
// - The image last decoded handed out again for the same bytes, as the logo's are on about every
//   other frame (imaging/decoded_image_linux.cpp): CPU 2.44 / 4.35 % (8 rounds).
// - An image drawn one to one blended onto the picture without a painter
//   (imaging/source_over_linux.h): CPU 2.03 / 2.48 % (8 rounds).
// - An image known at its decode to be all greys, which the opacity factor leaves as they are,
//   as the logo's white is, so that no frame looks at its pixels for the factor
//   (DecodedImage::allGrey in imaging/decoded_image_linux.h): CPU 2.45 / 3.08 % (8 rounds).
namespace process_tuning {

// Adds the environment variables above, keeping every one the user has set. Call it while the
// process has one thread (window_environment::Settle does).
void SetEnvironment();

// Loads fontconfig's rules, read from the system's and the user's files at the first use of a
// font, on a thread of its own; the window's first paint then finds them loaded instead of
// reading them first. Call it once the environment is settled.
void WarmUpFonts();

}  // namespace process_tuning
