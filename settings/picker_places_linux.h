#pragma once

#include "locate/game_search_linux.h"
#include "win32/user_prompts.h"

namespace settings {

// Where the folder picker opens and what its side panel offers: it opens in the remembered game
// folder when that still exists, else in the first prefix found, else in the home folder; the
// side panel lists every install and every prefix found, in the search's order.
win32::FolderPickerPlaces PickerPlaces(const locate::SearchPlaces& places);

}  // namespace settings
