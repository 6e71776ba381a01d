#include "tests/support/own_home.h"

#include <stdlib.h>

namespace testing_support {

// The folders of the user's profile that the program may keep its files in. The Wine prefix the
// tests run in is the build's own besides.
OwnHome::OwnHome() {
    for (const wchar_t* name : {L"USERPROFILE", L"APPDATA", L"LOCALAPPDATA"}) {
        ::_wputenv_s(name, home_.Path().c_str());
    }
}

}  // namespace testing_support
