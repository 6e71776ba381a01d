// The Windows program: the window alone, with no command line.
#include <windows.h>

#include "app/windows/module1.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    Module1::Main();
    return 0;
}
