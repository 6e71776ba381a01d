#include "app/windows/module1.h"

#include "app/windows/form1.h"
#include "imaging/gdiplus_session_windows.h"
#include "settings/game_folder_windows.h"
#include "widgets/windows/com_scope.h"

namespace Module1 {

void Main(const StartOptions& options) {
    // The game search starts at once, on a thread of its own, so that it overlaps the window's
    // creation; the window takes its answer when it comes.
    settings::PrepareGameFolders();
    // GDI+ for the logo, held for the life of the process; what its start answers is not looked
    // at: without it the logo is not drawn, and nothing else changes.
    const imaging::GdiplusSession gdiplus;
    // The window's thread is a COM apartment, for the shell's folder dialog and the controls'
    // accessibility annotations.
    const widgets::ComScope com;
    // Ask for the window: its Initialize handler runs the frame loop.
    Form1::CreateAndRun(options);
}

}  // namespace Module1
