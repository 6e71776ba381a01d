#pragma once

#include "tests/support/temp_dir.h"

namespace testing_support {

// An empty home folder for the whole test run, in place of the user's: the program looks for the
// game below the home folder and remembers it under the config folder, so tests must neither
// find the user's games nor leave anything in the user's settings. The variables that would
// point elsewhere are unset.
class OwnHome {
public:
    OwnHome();

private:
    TempDir home_;
};

}  // namespace testing_support
