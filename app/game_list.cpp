#include "app/game_list.h"

namespace game_list {

std::vector<GameInstall> FindGameInstalls() {
    return {};
}

}  // namespace game_list
