/*
 * Points HOME at a fresh folder, replacing a value already set, and clears the variables that
 * would lead past it.
 */
#include "tests/support/own_home.h"

#include <cstdlib>

namespace testing_support {

OwnHome::OwnHome() {
    setenv("HOME", home_.Path().c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "WINEPREFIX"}) {
        unsetenv(name);
    }
}

}  // namespace testing_support
