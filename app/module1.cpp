#include "app/module1.h"

#include <cstdint>

#include "app/form1.h"
#include "gdiplus/gdiplus_startup.h"
#include "settings/picker_places.h"
#include "widgets/qt_user_prompts.h"

namespace Module1 {

int Main(const StartOptions& options) {
    // 1. Start the drawing layer; its status is not looked at, and the token lives as long as
    // the process.
    static std::uintptr_t gdipToken = 0;
    const platform::GdiplusStartupInput input;
    platform::GdiplusStartup(&gdipToken, &input, nullptr);
    // 2. Ask for the window: its Initialize handler runs the frame loop.
    platform::QtUserPrompts prompts(
        [] { return settings::PickerPlaces(locate::SearchPlacesFromEnvironment()); });
    Form1::CreateAndRun(prompts, options);
    return 0;
}

}  // namespace Module1
