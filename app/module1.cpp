#include "app/module1.h"

#include "app/form1.h"
#include "settings/picker_places.h"
#include "widgets/qt_user_prompts.h"

namespace Module1 {

int Main(const StartOptions& options) {
    // Ask for the window: its Initialize handler runs the frame loop.
    widgets::QtUserPrompts prompts(
        [] { return settings::PickerPlaces(locate::SearchPlacesFromEnvironment()); });
    Form1::CreateAndRun(prompts, options);
    return 0;
}

}  // namespace Module1
